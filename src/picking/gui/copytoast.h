#pragma once

#include <QString>

class DesktopServices;

// Puts `text` on the clipboard and shows the copy toast at the pointer,
// naming `shown` (the copied text itself unless given).
void copyWithToast(DesktopServices &desktop, const QString &text, const QString &shown = {});
