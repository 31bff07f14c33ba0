#include "portalhostregistry.h"

#include "portalnames.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace PortalHostRegistry {

void registerApplication(const QString &applicationId, QDBusConnection bus)
{
    QDBusMessage registration = QDBusMessage::createMethodCall(PortalNames::service(), PortalNames::path(),
                                                               QStringLiteral("org.freedesktop.host.portal.Registry"),
                                                               QStringLiteral("Register"));
    registration << applicationId << QVariantMap();
    // Sent without waiting: the bus keeps the order of one connection's
    // messages, so it still reaches the portal before the calls after it.
    bus.send(registration);
}

} // namespace PortalHostRegistry
