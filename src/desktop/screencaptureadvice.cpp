#include "screencaptureadvice.h"

namespace ScreenCaptureAdvice {

QString portalBackEnds()
{
    return QStringLiteral("On GNOME, install xdg-desktop-portal-gnome; on KDE Plasma, xdg-desktop-portal-kde; on sway "
                          "and other wlroots compositors, xdg-desktop-portal-wlr (it runs grim and slurp) with an "
                          "Access back end such as xdg-desktop-portal-gtk. Then log in again.");
}

} // namespace ScreenCaptureAdvice
