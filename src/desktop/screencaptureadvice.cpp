/*
 * Returns the fixed texts shown to the user about screen access: the back-end advice sentence, and
 * a title and description chosen by whether picking goes through the portal and whether that
 * portal answers.
 */
#include "screencaptureadvice.h"

namespace ScreenCaptureAdvice {

QString portalBackEnds()
{
    return QStringLiteral("On GNOME, install xdg-desktop-portal-gnome; on KDE Plasma, xdg-desktop-portal-kde; on sway "
                          "and other wlroots compositors, xdg-desktop-portal-wlr (it runs grim and slurp) with an "
                          "Access back end such as xdg-desktop-portal-gtk. Then log in again.");
}

QString title(bool throughPortal)
{
    return throughPortal ? QStringLiteral("Screenshot Portal") : QStringLiteral("Screen Access");
}

QString description(bool throughPortal, bool available)
{
    // Without the portal, `available` is ignored; with it, an unavailable portal gets the back-end
    // advice appended to the explanation.
    if (!throughPortal)
        return QStringLiteral("Nothing to grant on X11: Tintora reads the screen itself.");
    if (available)
        return QStringLiteral("Your desktop's screenshot portal answers each pick.");
    return QStringLiteral("This desktop's portal offers no Screenshot interface, so picking cannot work yet. ")
        + portalBackEnds();
}

} // namespace ScreenCaptureAdvice
