#pragma once

#include <QString>

class QWidget;

// Where the desktop keeps a window matter to itself (Wayland's compositor
// stacks the windows and sets their opacity), the control for it stays in
// its place, disabled, and says why (in DesktopLimits' words).
namespace DesktopDecides {

// Disables `control`, draws it at half strength, and gives `reason` as its
// tool tip (after its name) and to screen readers.
void markDecided(QWidget *control, const QString &reason);

} // namespace DesktopDecides
