#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

// The X keysym of a Qt key, which X11 grabs by and the XDG shortcut format
// names keys by; keypad keys give the keypad keysym (KP_5, not 5).
namespace Keysym {

// 0 for a key without a keysym.
std::uint32_t fromQt(int qtKey, bool keypad);
// The keysym's name ("p", "F5", "Return", "KP_5"); letters by their small
// form, which is the one on the key. Empty for a key without a keysym.
QString nameFromQt(int qtKey, bool keypad);

} // namespace Keysym
