#pragma once

#include <QString>

// What a desktop may keep to itself (Wayland's compositor stacks the windows
// and sets their opacity), in the words every control and message gives.
namespace DesktopLimits {

QString stackingReason();
QString opacityReason();

} // namespace DesktopLimits
