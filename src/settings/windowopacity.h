#pragma once

#include <QString>
#include <algorithm>
#include <cmath>

// The main window's opacity: what the settings slider offers, and the value a
// stored, imported or downloaded number stands for. Anything below the
// minimum would leave a window too faint to find again.
namespace WindowOpacity {

constexpr double minimum = 0.2;
constexpr double maximum = 1.0;
constexpr double fallback = 1.0;

// Zero (the reading of a missing key), NaN and the infinities give the
// fallback; every other number is clamped into the slider's range.
inline double sanitized(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return fallback;
    return std::clamp(value, minimum, maximum);
}

// The opacity as a whole percentage, cut toward zero ("75%" for 0.755). The
// nudge keeps binary fractions honest: 0.29 is stored as 0.28999…, yet
// reads "29%", as it was set.
inline QString percentText(double value) { return QString::number(int(std::floor(value * 100 + 1e-9))) + u'%'; }

} // namespace WindowOpacity
