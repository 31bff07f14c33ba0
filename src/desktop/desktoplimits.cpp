/*
 * Fixed wording that controls and messages give when the desktop decides stacking or opacity.
 */
#include "desktoplimits.h"

namespace DesktopLimits {

QString stackingReason() { return QStringLiteral("This desktop decides window stacking"); }

QString opacityReason() { return QStringLiteral("This desktop decides window opacity"); }

} // namespace DesktopLimits
