#pragma once

#include <QString>

struct ColorValue;

// The overall grade of a contrast ratio, in rising order.
enum class WCAGLevel { fail, aaLarge, aa, aaa };

struct ComplianceSummary {
    QString title;
    QString score;
    WCAGLevel level = WCAGLevel::fail;
};

// WCAG 2 relative luminance in 0...1 (alpha ignored).
double relativeLuminance(const ColorValue &color);

// (L1 + 0.05) / (L2 + 0.05) with L1 the larger luminance: 1...21, symmetric.
double contrastRatio(const ColorValue &first, const ColorValue &second);

// The WCAG 2 thresholds: large text at AA; normal text at AA (and large at
// AAA); normal text at AAA.
namespace ContrastThreshold {
inline constexpr double largeAA = 3.0;
inline constexpr double normalAA = 4.5;
inline constexpr double normalAAA = 7.0;
} // namespace ContrastThreshold

// The two WCAG 2 conformance levels text can be asked to reach.
enum class ConformanceLevel { aa, aaa };

// The ratio a level asks of normal or large text: AA 4.5 (large 3), AAA 7
// (large 4.5).
double requiredRatio(ConformanceLevel level, bool largeText);
// "AA" or "AAA".
QString conformanceLevelName(ConformanceLevel level);

// Threshold checks; equality passes.
bool passesLargeAA(double ratio);
bool passesNormalAA(double ratio);
bool passesLargeAAA(double ratio);
bool passesNormalAAA(double ratio);

ComplianceSummary checkWCAG3Compliance(double ratio);

// The ratio with two decimals ("4.48"); a displayed ratio adds ":1" itself.
QString contrastRatioText(double ratio);
// "Pass" or "Fail".
QString verdictText(bool passes);

// Stable identifier of a level ("fail", "aaLarge", "aa", "aaa").
QString wcagLevelName(WCAGLevel level);
