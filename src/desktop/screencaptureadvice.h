#pragma once

#include <QString>

// What a Wayland desktop needs before Tintora can pick from its screen: the
// desktop portal's Screenshot interface, which each desktop's own portal back
// end provides. Shared by the onboarding and the message of a failed pick.
namespace ScreenCaptureAdvice {

// The back ends to install on the common desktops, as one sentence.
QString portalBackEnds();

} // namespace ScreenCaptureAdvice
