/*
 * Simulates how a colour looks under each deficiency. The colour is decoded to linear sRGB, mixed
 * by a dichromacy matrix or reduced to its relative luminance, clamped, re-encoded and rounded to
 * 8 bits. Alpha passes through unchanged. The contrast ratio under a deficiency is taken between
 * the two simulated colours, and the key and name functions give each deficiency's text.
 */
#include "visionsimulation.h"

#include "colorvalue.h"
#include "contrast.h"
#include "srgbtransfer.h"

#include <algorithm>

namespace {

using Matrix = double[3][3];

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear sRGB.
constexpr Matrix protanopia = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix deuteranopia = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix tritanopia = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

ColorValue shown(double linearRed, double linearGreen, double linearBlue, double alpha)
{
    // Matrix rows have negative entries, so results can leave 0…1. They are clamped before
    // encoding.
    auto encoded = [](double linear) { return linearToSrgb(std::clamp(linear, 0.0, 1.0)); };
    return ColorValue{encoded(linearRed), encoded(linearGreen), encoded(linearBlue), alpha}.rounded();
}

ColorValue applied(const Matrix &matrix, const ColorValue &color)
{
    const double in[3] = {srgbToLinear(color.red), srgbToLinear(color.green), srgbToLinear(color.blue)};
    double out[3];
    // Each output channel is the dot product of one matrix row with the linear input.
    for (int row = 0; row < 3; ++row)
        out[row] = matrix[row][0] * in[0] + matrix[row][1] * in[1] + matrix[row][2] * in[2];
    return shown(out[0], out[1], out[2], color.alpha);
}

} // namespace

ColorValue simulateVision(const ColorValue &color, VisionDeficiency deficiency)
{
    switch (deficiency) {
    case VisionDeficiency::protanopia: return applied(protanopia, color);
    case VisionDeficiency::deuteranopia: return applied(deuteranopia, color);
    case VisionDeficiency::tritanopia: return applied(tritanopia, color);
    // Breaks out of the switch to the grey below, which an out-of-range value also reaches.
    case VisionDeficiency::achromatopsia: break;
    }
    // Relative luminance is a linear quantity, so it fills all three linear channels. That gives a
    // grey of the same luminance until the 8-bit rounding.
    const double luminance = relativeLuminance(color);
    return shown(luminance, luminance, luminance, color.alpha);
}

QString visionDeficiencyKey(VisionDeficiency deficiency)
{
    switch (deficiency) {
    case VisionDeficiency::protanopia: return QStringLiteral("protanopia");
    case VisionDeficiency::deuteranopia: return QStringLiteral("deuteranopia");
    case VisionDeficiency::tritanopia: return QStringLiteral("tritanopia");
    case VisionDeficiency::achromatopsia: return QStringLiteral("achromatopsia");
    }
    // The fallback for a value outside the enumerators.
    return QStringLiteral("protanopia");
}

QString visionDeficiencyName(VisionDeficiency deficiency)
{
    QString name = visionDeficiencyKey(deficiency);
    // Capitalises only the first character, so "tritanopia" becomes "Tritanopia". Every key is
    // non-empty.
    name[0] = name[0].toUpper();
    return name;
}

double simulatedContrastRatio(const ColorValue &foreground, const ColorValue &background, VisionDeficiency deficiency)
{
    // Both colours are simulated and rounded first, so the ratio is the one between the 8-bit
    // colours that would be shown.
    return contrastRatio(simulateVision(foreground, deficiency), simulateVision(background, deficiency));
}
