#pragma once

#include <QString>

class DesktopServices;

// Puts `text` on the clipboard and shows the copy toast at the pointer,
// naming `shown` (the copied text itself unless given).
void copyWithToast(DesktopServices &desktop, const QString &text, const QString &shown = {});
// The same for a copy by shortcut, which may come while no window of
// Tintora's has the keyboard: where the desktop refuses it, the toast says so
// instead.
void copyFromShortcutWithToast(DesktopServices &desktop, const QString &text, const QString &shown = {});
