#pragma once

#include <QPoint>
#include <optional>

// The pointer as the X server has it: in device pixels of the root window,
// which spans every screen. Qt's positions are divided by each screen's scale
// factor and rounded on the way, which loses pixels on scaled screens.
namespace X11Pointer {

// Where the pointer is now; nothing without an X connection.
std::optional<QPoint> position();
// Puts the pointer on a device pixel.
void warp(QPoint to);
// Whether an event from the X connection (as native event filters get it)
// reports that the pointer moved. Qt drops a move to where it last saw the
// pointer, though it may have been elsewhere, outside our windows, between.
bool isMotion(const void *event);

} // namespace X11Pointer
