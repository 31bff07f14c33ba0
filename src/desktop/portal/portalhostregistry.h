#pragma once

#include <QDBusConnection>
#include <QString>

// Tells the desktop portal which application this is, by the name of its
// desktop entry. A program outside a sandbox is otherwise known to the portal
// only by how it was started (a desktop's launcher puts it in a scope named
// after the entry, a terminal does not), and interfaces that remember
// applications, GlobalShortcuts among them, refuse one they cannot name. The
// portal takes it only before any other call on the connection; one older
// than the registry answers with an error, which changes nothing.
namespace PortalHostRegistry {

void registerApplication(const QString &applicationId, QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace PortalHostRegistry
