#pragma once

#include <QDBusMessage>
#include <QString>

// Where the desktop portal lives on the session bus, and how to ask it what
// it offers.
namespace PortalNames {

inline QString service() { return QStringLiteral("org.freedesktop.portal.Desktop"); }
inline QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }
inline QString screenshot() { return QStringLiteral("org.freedesktop.portal.Screenshot"); }
inline QString globalShortcuts() { return QStringLiteral("org.freedesktop.portal.GlobalShortcuts"); }
inline QString request() { return QStringLiteral("org.freedesktop.portal.Request"); }
inline QString session() { return QStringLiteral("org.freedesktop.portal.Session"); }
inline QString settings() { return QStringLiteral("org.freedesktop.portal.Settings"); }

// The version of one of the portal's interfaces, which it answers only when
// it offers the interface.
inline QDBusMessage versionQuery(const QString &interface)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service(), path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    return get;
}

} // namespace PortalNames
