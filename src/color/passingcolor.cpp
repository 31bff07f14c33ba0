#include "passingcolor.h"

#include "contrast.h"
#include "oklab.h"

#include <algorithm>
#include <cmath>

PassingColor nearestPassingColor(const ColorValue &foreground, const ColorValue &background, double minimumRatio)
{
    const double ratio = contrastRatio(foreground.rounded(), background);
    if (ratio >= minimumRatio)
        return {foreground, ratio, false};

    const OKLCH start = toOKLCH(foreground);
    auto shownAt = [&](double lightness) {
        ColorValue color = fromOKLCHInGamut({lightness, start.chroma, start.hue}).rounded();
        color.alpha = foreground.alpha;
        return color;
    };
    auto passesAt = [&](double lightness) { return contrastRatio(shownAt(lightness), background) >= minimumRatio; };

    // Along one hue the luminance of the shown colour rises with OKLab
    // lightness, so each direction passes from one lightness on to its end, or
    // nowhere: halve the way to that lightness until far below an 8-bit step.
    std::optional<double> nearest;
    for (const double end : {0.0, 1.0}) {
        if (!passesAt(end))
            continue;
        double failing = start.lightness, passing = end;
        while (std::abs(passing - failing) > 1e-6) {
            const double middle = (failing + passing) / 2;
            (passesAt(middle) ? passing : failing) = middle;
        }
        if (!nearest || std::abs(passing - start.lightness) < std::abs(*nearest - start.lightness))
            nearest = passing;
    }
    if (!nearest)
        return {std::nullopt, std::max(contrastRatio(shownAt(0), background), contrastRatio(shownAt(1), background)),
                false};
    const ColorValue color = shownAt(*nearest);
    return {color, contrastRatio(color, background), true};
}
