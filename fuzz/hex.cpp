// Typed, pasted and dropped colour text: the strict and lenient hex parsers,
// the input filter and the "#" rule; and what the command line computes from a
// colour it read (OKLab and OKLCH, APCA, the simulations, the suggestion).
#include "color/apca.h"
#include "color/colorvalue.h"
#include "color/contrast.h"
#include "color/oklab.h"
#include "color/passingcolor.h"
#include "color/visionsimulation.h"
#include "fuzzsupport.h"

#include <cmath>

namespace {

void checkColorScience(const ColorValue &color)
{
    const ColorValue grey{0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0, 1};
    for (const double lc : {apcaContrast(color, grey), apcaContrast(grey, color)})
        FUZZ_ASSERT(std::isfinite(lc) && std::abs(lc) <= 108);
    for (const QString &text : {okLabText(color), okLchText(color)})
        FUZZ_ASSERT(!text.contains(QStringLiteral("nan")) && !text.contains(QStringLiteral(" -0 "))
                    && !text.contains(QStringLiteral("-0.0000")) && !text.contains(QStringLiteral("360.00")));
    for (VisionDeficiency deficiency : allVisionDeficiencies) {
        const ColorValue simulated = simulateVision(color, deficiency);
        FUZZ_ASSERT(simulated == simulated.rounded());
    }
    // Large AA is reachable from any colour on #777777 (white 4.48:1, black 4.68:1).
    const PassingColor passing = nearestPassingColor(color, grey, ContrastThreshold::largeAA);
    FUZZ_ASSERT(passing.color && passing.ratio >= ContrastThreshold::largeAA);
    FUZZ_ASSERT(passing.ratio == contrastRatio(passing.color->rounded(), grey));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));

    const std::optional<ColorValue> strict = ColorValue::fromHex(text);
    const ColorValue lenient = ColorValue::fromHexOrBlack(text);
    FUZZ_ASSERT(lenient == strict.value_or(ColorValue::black()));
    if (strict) {
        for (double component : {strict->red, strict->green, strict->blue, strict->alpha})
            FUZZ_ASSERT(component >= 0 && component <= 1);
        // What is shown reads back as the same colour.
        const std::optional<ColorValue> again = ColorValue::fromHex(strict->toHex());
        FUZZ_ASSERT(again && again->red == strict->red && again->green == strict->green && again->blue == strict->blue);
        checkColorScience(*strict);
    }

    const QString filtered = filteredHex(text);
    FUZZ_ASSERT(filtered.size() <= 6);
    FUZZ_ASSERT(filteredHex(filtered) == filtered);

    FUZZ_ASSERT(hexText(text, LeadingHash::with).startsWith(u'#'));
    FUZZ_ASSERT(hexText(hexText(text, LeadingHash::with), LeadingHash::without) == hexText(text, LeadingHash::without));
    return 0;
}
