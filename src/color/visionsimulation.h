#pragma once

#include <QString>
#include <array>

struct ColorValue;

// Colour-vision deficiencies as simulated for a colour: the three
// dichromacies of Machado, Oliveira and Fernandes (2009) at full severity, and
// achromatopsia (no colour at all).
enum class VisionDeficiency { protanopia, deuteranopia, tritanopia, achromatopsia };

inline constexpr std::array<VisionDeficiency, 4> allVisionDeficiencies{
    VisionDeficiency::protanopia, VisionDeficiency::deuteranopia, VisionDeficiency::tritanopia,
    VisionDeficiency::achromatopsia};

// How the colour looks with the deficiency, as the 8-bit colour a screen would
// show (opacity kept). Achromatopsia gives the grey of the colour's WCAG
// relative luminance.
ColorValue simulateVision(const ColorValue &color, VisionDeficiency deficiency);

// The WCAG ratio of the two colours as someone with the deficiency sees them.
double simulatedContrastRatio(const ColorValue &foreground, const ColorValue &background, VisionDeficiency deficiency);

// "protanopia" ... "achromatopsia": the JSON key.
QString visionDeficiencyKey(VisionDeficiency deficiency);
// "Protanopia" ... "Achromatopsia": the label people read.
QString visionDeficiencyName(VisionDeficiency deficiency);
