/*
 * Computes WCAG 2 contrast between two sRGB colours and grades the ratio against the AA and AAA
 * thresholds. Each component is linearised and weighted into a luminance, and two luminances give
 * the ratio. The pass checks and the summary then compare that ratio with the thresholds declared
 * in the header.
 */
#include "contrast.h"

#include "cnumber.h"
#include "colorvalue.h"

#include <algorithm>
#include <cmath>

namespace {

double linearized(double c)
{
    // 0.03928 is the threshold as written in WCAG 2.0.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const ColorValue &color)
{
    return 0.2126 * linearized(color.red) + 0.7152 * linearized(color.green) + 0.0722 * linearized(color.blue);
}

double contrastRatio(const ColorValue &first, const ColorValue &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Adding 0.05 to both keeps black from dividing by zero: white on black gives 1.05 / 0.05 =
    // 21, and two equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double requiredRatio(ConformanceLevel level, bool largeText)
{
    // Large text at AAA needs what normal text needs at AA, so AAA with largeText gives 4.5.
    if (level == ConformanceLevel::aaa)
        return largeText ? ContrastThreshold::normalAA : ContrastThreshold::normalAAA;
    return largeText ? ContrastThreshold::largeAA : ContrastThreshold::normalAA;
}

QString conformanceLevelName(ConformanceLevel level)
{
    return level == ConformanceLevel::aaa ? QStringLiteral("AAA") : QStringLiteral("AA");
}

bool passesLargeAA(double ratio) { return ratio >= ContrastThreshold::largeAA; }
bool passesNormalAA(double ratio) { return ratio >= ContrastThreshold::normalAA; }
bool passesLargeAAA(double ratio) { return ratio >= ContrastThreshold::normalAA; }
bool passesNormalAAA(double ratio) { return ratio >= ContrastThreshold::normalAAA; }

ComplianceSummary checkWCAG3Compliance(double ratio)
{
    // Levels are tried from the strictest down, and the first one met wins: 4.48 fails AA (4.5)
    // but passes large AA (3), giving "AA Large".
    if (passesNormalAAA(ratio))
        return {QStringLiteral("Excellent"), QStringLiteral("AAA"), WCAGLevel::aaa};
    if (passesNormalAA(ratio))
        return {QStringLiteral("Good"), QStringLiteral("AA"), WCAGLevel::aa};
    if (passesLargeAA(ratio))
        return {QStringLiteral("Large Text"), QStringLiteral("AA Large"), WCAGLevel::aaLarge};
    return {QStringLiteral("Poor"), QStringLiteral("Fail"), WCAGLevel::fail};
}

QString contrastRatioText(double ratio) { return QString::fromLatin1(cFormat("%.2f", ratio)); }

QString verdictText(bool passes) { return passes ? QStringLiteral("Pass") : QStringLiteral("Fail"); }

QString wcagLevelName(WCAGLevel level)
{
    switch (level) {
    case WCAGLevel::fail: return QStringLiteral("fail");
    case WCAGLevel::aaLarge: return QStringLiteral("aaLarge");
    case WCAGLevel::aa: return QStringLiteral("aa");
    case WCAGLevel::aaa: return QStringLiteral("aaa");
    }
    // Reached only for a value outside the enumeration.
    return QStringLiteral("fail");
}
