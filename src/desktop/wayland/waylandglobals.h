#pragma once

#include <QStringList>

// The interfaces the session's Wayland compositor offers, asked over a short
// connection of our own (usable before the toolkit connects). Empty without a
// compositor named in WAYLAND_DISPLAY.
QStringList waylandGlobals();
