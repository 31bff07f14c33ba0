/*
 * Converts sRGB colours to OKLab and OKLCH through their linear components, maps an OKLCH colour
 * back into the sRGB gamut, and writes the oklab() and oklch() notations. Each text function
 * recomputes from the `ColorValue` on every call. Opacity takes no part in any conversion.
 */
#include "oklab.h"

#include "cnumber.h"
#include "colorvalue.h"
#include "srgbtransfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Linear = std::array<double, 3>;

// Ottosson's published matrices: linear sRGB to cone responses, and the cube
// roots of those to OKLab; then their inverses.
OKLab fromLinear(const Linear &rgb)
{
    const auto [r, g, b] = rgb;
    // `std::cbrt` is defined for negative arguments, unlike `pow` with one third.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Linear toLinear(const OKLab &lab)
{
    // The inverse path undoes the cube roots by cubing the mixed values before the final matrix.
    const double l = std::pow(lab.lightness + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.lightness - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.lightness - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

bool inGamut(const Linear &rgb)
{
    // The matrices carry ten digits: white itself comes back a hair outside.
    constexpr double slack = 1e-7;
    // A colour is in gamut when every linear component lies within [-slack, 1 + slack].
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= -slack && c <= 1 + slack; });
}

// Lightness as a percentage, without the sign.
QString lightnessText(double lightness) { return fixedText(lightness * 100, 2); }

} // namespace

OKLab toOKLab(const ColorValue &color)
{
    // Each encoded component is linearised first, and alpha is not read.
    return fromLinear({srgbToLinear(color.red), srgbToLinear(color.green), srgbToLinear(color.blue)});
}

OKLCH toOKLCH(const ColorValue &color)
{
    const OKLab lab = toOKLab(color);
    // `atan2` returns -180…180 degrees, and negatives are shifted up, so -90 becomes 270. With a
    // and b both zero, `atan2` gives 0, so a grey's hue is 0.
    const double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    return {lab.lightness, std::hypot(lab.a, lab.b), hue < 0 ? hue + 360 : hue};
}

ColorValue fromOKLCHInGamut(const OKLCH &color)
{
    // Only lightness is clamped. Chroma and hue are taken as given.
    const double lightness = std::clamp(color.lightness, 0.0, 1.0);
    const double radians = color.hue * std::numbers::pi / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    auto linearAt = [&](double chroma) { return toLinear({lightness, chroma * cosine, chroma * sine}); };

    Linear rgb = linearAt(color.chroma);
    if (!inGamut(rgb)) {
        // The gamut's edge along chroma, to well below an 8-bit step.
        double inside = 0, outside = color.chroma;
        // This is a bisection that keeps `inside` in gamut and `outside` out of it; zero chroma is
        // grey and starts inside. Twenty-four halvings shrink the interval to chroma/2^24, so a
        // chroma of 0.4 ends within about 2.4e-8.
        for (int i = 0; i < 24; ++i) {
            const double middle = (inside + outside) / 2;
            (inGamut(linearAt(middle)) ? inside : outside) = middle;
        }
        rgb = linearAt(inside);
    }
    // Clamping drops the slack that `inGamut` allows before encoding. The result is fully opaque.
    auto encoded = [](double c) { return linearToSrgb(std::clamp(c, 0.0, 1.0)); };
    return {encoded(rgb[0]), encoded(rgb[1]), encoded(rgb[2]), 1};
}

QString okLabText(const ColorValue &color)
{
    const OKLab lab = toOKLab(color);
    // For a lightness of 0.2826 the text begins "oklab(28.26% ".
    return QStringLiteral("oklab(") + lightnessText(lab.lightness) + QStringLiteral("% ") + fixedText(lab.a, 4) + u' '
        + fixedText(lab.b, 4) + u')';
}

OKLCHTexts okLchTexts(const ColorValue &color)
{
    const OKLCH lch = toOKLCH(color);
    OKLCHTexts texts{lightnessText(lch.lightness), fixedText(lch.chroma, 4), fixedText(lch.hue, 2)};
    // When chroma rounds to "0.0000", both numbers become "0", because the hue of a grey carries
    // no meaning. A hue of 359.996 prints as "360.00", which is rewritten to "0.00".
    if (texts.chroma == u"0.0000")
        texts.chroma = texts.hue = QStringLiteral("0");
    else if (texts.hue == u"360.00") // a hue just below 360 rounds up to the same angle as 0
        texts.hue = QStringLiteral("0.00");
    return texts;
}

QString okLchText(const ColorValue &color)
{
    const OKLCHTexts texts = okLchTexts(color);
    return QStringLiteral("oklch(") + texts.lightness + QStringLiteral("% ") + texts.chroma + u' ' + texts.hue + u')';
}
