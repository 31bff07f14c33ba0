#pragma once

#include <QString>

struct ColorValue;

// Björn Ottosson's OKLab of an sRGB colour (from its linear components; opacity
// ignored): lightness in 0...1 (white about 1), a and b about -0.4...0.4.
struct OKLab {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

// OKLab in polar form: chroma 0...about 0.33, hue in degrees 0...360 (0 for a
// colour without chroma).
struct OKLCH {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};

OKLab toOKLab(const ColorValue &color);
OKLCH toOKLCH(const ColorValue &color);

// The sRGB colour of an OKLCH lightness (clamped to 0...1) and hue, with the
// chroma reduced only as far as the sRGB gamut needs at that lightness. Not
// rounded to 8 bits.
ColorValue fromOKLCHInGamut(const OKLCH &color);

// "oklab(28.26% -0.0137 -0.0363)": lightness in percent with two decimals, a and b with four.
QString okLabText(const ColorValue &color);
// The three numbers of the OKLCH notation as it writes them: "28.26" (percent),
// "0.0388" and "249.34"; "0" and "0" for a colour without chroma.
struct OKLCHTexts {
    QString lightness;
    QString chroma;
    QString hue;
};
OKLCHTexts okLchTexts(const ColorValue &color);

// "oklch(28.26% 0.0388 249.34)": chroma with four decimals, hue with two; a colour whose chroma
// rounds to zero writes "0 0" ("oklch(59.99% 0 0)"), as its hue means nothing.
QString okLchText(const ColorValue &color);
