/*
 * Copies text to the clipboard and shows a toast at the pointer, naming either the copied text or
 * a shorter text given for display.
 */
#include "copytoast.h"

#include "desktop/desktopservices.h"
#include "desktop/shortcuthints.h"
#include "toastwindowcontroller.h"

namespace {

void showCopied(DesktopServices &desktop, const QString &text, const QString &shown)
{
    // Only a null shown falls back to the copied text; an empty but non-null one is shown as it
    // is.
    ToastWindowController::shared().show(shown.isNull() ? text : shown, desktop.pointerPosition());
}

} // namespace

void copyWithToast(DesktopServices &desktop, const QString &text, const QString &shown)
{
    desktop.setClipboardText(text);
    showCopied(desktop, text, shown);
}

void copyFromShortcutWithToast(DesktopServices &desktop, const QString &text, const QString &shown)
{
    // The shortcut path toasts only when the copy is accepted; otherwise it shows the refusal
    // notice at the pointer.
    if (desktop.setClipboardTextFromShortcut(text))
        showCopied(desktop, text, shown);
    else
        ToastWindowController::shared().showNotice(ShortcutHints::refusedCopyText(), desktop.pointerPosition());
}
