// Typed, pasted and dropped colour text: the strict and lenient hex parsers,
// the input filter and the "#" rule.
#include "color/colorvalue.h"
#include "fuzzsupport.h"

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
    }

    const QString filtered = filteredHex(text);
    FUZZ_ASSERT(filtered.size() <= 6);
    FUZZ_ASSERT(filteredHex(filtered) == filtered);

    FUZZ_ASSERT(hexText(text, LeadingHash::with).startsWith(u'#'));
    FUZZ_ASSERT(hexText(hexText(text, LeadingHash::with), LeadingHash::without) == hexText(text, LeadingHash::without));
    return 0;
}
