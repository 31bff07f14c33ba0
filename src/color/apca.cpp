/*
 * Computes the APCA lightness contrast of text on a background from each colour's estimated screen
 * luminance. The exponents differ with polarity, so light-on-dark and dark-on-light are scored
 * differently. The value is also formatted as text and mapped to a named use level.
 */
#include "apca.h"

#include "cnumber.h"
#include "colorvalue.h"

#include <cmath>

namespace {

// Screen luminance as APCA estimates it: a plain 2.4 power (not the sRGB
// curve), with a soft clamp that lifts near-black so flare is accounted for.
double apcaLuminance(const ColorValue &color)
{
    const double y = 0.2126729 * std::pow(color.red, 2.4) + 0.7151522 * std::pow(color.green, 2.4)
        + 0.0721750 * std::pow(color.blue, 2.4);
    constexpr double blackThreshold = 0.022;
    // For example, y = 0 becomes 0.022^1.414, so black never reaches zero luminance.
    return y < blackThreshold ? y + std::pow(blackThreshold - y, 1.414) : y;
}

} // namespace

double apcaContrast(const ColorValue &text, const ColorValue &background)
{
    const double textY = apcaLuminance(text);
    const double backgroundY = apcaLuminance(background);
    // Luminances within 0.0005 of each other give 0 before any power is taken.
    if (std::abs(backgroundY - textY) < 0.0005)
        return 0;
    constexpr double scale = 1.14;
    constexpr double lowClip = 0.1;
    constexpr double offset = 0.027;
    double output;
    // Dark text on a lighter background gives a positive result: scaled values under 0.1 are
    // clipped to 0, and the rest are lowered by the offset. The else branch mirrors this for light
    // text, with negative results.
    if (backgroundY > textY) {
        const double s = (std::pow(backgroundY, 0.56) - std::pow(textY, 0.57)) * scale;
        output = s < lowClip ? 0 : s - offset;
    } else {
        const double s = (std::pow(backgroundY, 0.65) - std::pow(textY, 0.62)) * scale;
        output = s > -lowClip ? 0 : s + offset;
    }
    // Scales to the Lc range, for example s = 0.7 gives (0.7 − 0.027) × 100 = 67.3.
    return output * 100;
}

QString apcaValueText(double lc) { return QStringLiteral("Lc ") + fixedText(lc, 1); }

QString apcaLevelText(double lc)
{
    struct Level {
        double minimum;
        const char *text;
    };
    static constexpr Level levels[] = {
        {90, "Body text, preferred"}, {75, "Body text"}, {60, "Content text"}, {45, "Headlines"}, {30, "Spot text"},
        {15, "Non-text only"},
    };
    // The sign is dropped and the levels are scanned from the highest down, so the first minimum
    // reached wins. For example, −62 reads "Content text".
    const double magnitude = std::abs(lc);
    for (const Level &level : levels) {
        if (magnitude >= level.minimum)
            return QString::fromLatin1(level.text);
    }
    return QStringLiteral("Not readable");
}
