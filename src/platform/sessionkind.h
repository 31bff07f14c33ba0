#pragma once

#include <QString>
#include <QStringView>

// Which kind of graphical session this process runs in, from what its
// environment and toolkit say: the desktop app chooses its desktop services
// by it, and the command line, which opens no display, what to tell.

// Whether a Wayland compositor runs the session: its type says so, or a
// Wayland display is set.
bool isWaylandSession(const QString &sessionType, bool waylandDisplaySet);

// The same from this process's environment (XDG_SESSION_TYPE, WAYLAND_DISPLAY).
bool isWaylandSession();

// Whether the session is X11's own: the toolkit draws through xcb and no
// Wayland compositor runs underneath. Through XWayland (a Wayland session
// whose toolkit fell back to xcb), key grabs reach only X programs and screen
// captures show only their windows, so the portals serve there too.
bool isX11Session(QStringView platformName, const QString &sessionType, bool waylandDisplaySet);
