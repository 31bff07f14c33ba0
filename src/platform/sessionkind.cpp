/*
 * Tells the graphical session kind from the session type, whether a Wayland display is set, and
 * the toolkit's platform name.
 */
#include "sessionkind.h"

#include <QtGlobal>

bool isWaylandSession(const QString &sessionType, bool waylandDisplaySet)
{
    // Either sign alone is enough: a set WAYLAND_DISPLAY makes this true even when the session
    // type says x11.
    return sessionType == u"wayland" || waylandDisplaySet;
}

bool isWaylandSession()
{
    return isWaylandSession(qEnvironmentVariable("XDG_SESSION_TYPE"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

bool isX11Session(QStringView platformName, const QString &sessionType, bool waylandDisplaySet)
{
    return platformName == u"xcb" && !isWaylandSession(sessionType, waylandDisplaySet);
}
