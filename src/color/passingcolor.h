#pragma once

#include "colorvalue.h"

#include <optional>

// The answer to "what foreground nearest to this one reaches the ratio?".
struct PassingColor {
    // The foreground itself when it passes already, else the nearest 8-bit
    // colour that passes; none when no lightness reaches the ratio.
    std::optional<ColorValue> color;
    // The WCAG ratio of `color` on the background; without a colour, the
    // highest any lightness of the foreground's hue reaches.
    double ratio = 1;
    // Whether `color` differs from the foreground.
    bool changed = false;
};

// The foreground moved in OKLCH lightness, up or down, by as little as it
// takes to reach `minimumRatio` against `background`. Its hue stays; its
// chroma is reduced only as far as the sRGB gamut needs at the new lightness.
// The ratio is judged on the 8-bit colour that would be shown.
PassingColor nearestPassingColor(const ColorValue &foreground, const ColorValue &background, double minimumRatio);
