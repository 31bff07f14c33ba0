#include "copytoast.h"

#include "desktop/desktopservices.h"
#include "toastwindowcontroller.h"

void copyWithToast(DesktopServices &desktop, const QString &text, const QString &shown)
{
    desktop.setClipboardText(text);
    ToastWindowController::shared().show(shown.isNull() ? text : shown, desktop.pointerPosition());
}
