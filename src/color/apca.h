#pragma once

#include <QString>

struct ColorValue;

// APCA lightness contrast Lc (APCA-W3 0.0.98G-4g) of text on a background, in
// about -108...106: positive for dark text on a light background, negative for
// light text on a dark one, 0 where the two are too alike to read. Unlike the
// WCAG ratio it is not symmetric: the order of the two colours matters.
// Opacity is ignored.
double apcaContrast(const ColorValue &text, const ColorValue &background);

// "Lc 63.1", "Lc -42.0": the signed value with one decimal.
QString apcaValueText(double lc);

// What a contrast of |lc| is good for: "Body text, preferred" (90), "Body
// text" (75), "Content text" (60), "Headlines" (45), "Spot text" (30),
// "Non-text only" (15), or "Not readable" below.
QString apcaLevelText(double lc);
