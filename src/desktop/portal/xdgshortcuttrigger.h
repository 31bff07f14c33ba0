#pragma once

#include "platform/keycombination.h"

#include <QString>

// A key combination in the XDG shortcuts format, which the desktop portal
// takes as a preferred trigger: the modifiers CTRL, ALT, SHIFT and LOGO, then
// the key's keysym name, joined by "+" ("CTRL+SHIFT+p"). Empty for a key
// without a keysym.
namespace XdgShortcutTrigger {

QString of(const KeyCombination &keys);

} // namespace XdgShortcutTrigger
