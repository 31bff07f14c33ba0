#pragma once

#include <QString>

// What a Wayland desktop needs before Tintora can pick from its screen: the
// desktop portal's Screenshot interface, which each desktop's own portal back
// end provides. Shared by the onboarding, the settings window and the
// message of a failed pick.
namespace ScreenCaptureAdvice {

// The back ends to install on the common desktops, as one sentence.
QString portalBackEnds();

// What picking needs on this desktop, as a permission row names it: on X11
// nothing (Tintora reads the screen itself); on Wayland the desktop's
// screenshot portal, which answers each pick itself; `available` says
// whether that portal answers now.
QString title(bool throughPortal);
QString description(bool throughPortal, bool available);

} // namespace ScreenCaptureAdvice
