/*
 * Marshals PortalShortcut as the D-Bus structure (sa{sv}) in both directions and registers it and
 * its list with Qt's D-Bus types. It also unpacks a list from a results variant, whether that
 * variant already holds the list or still holds a raw argument.
 */
#include "portalshortcut.h"

#include <QDBusMetaType>

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace PortalShortcuts {

void registerType()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

std::optional<QList<PortalShortcut>> fromVariant(const QVariant &value)
{
    // A variant that already holds the list is returned as it is; otherwise only a raw argument
    // with exactly the a(sa{sv}) signature is demarshalled, and anything else gives nothing.
    if (value.metaType() == QMetaType::fromType<QList<PortalShortcut>>())
        return value.value<QList<PortalShortcut>>();
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != u"a(sa{sv})")
        return std::nullopt;
    return qdbus_cast<QList<PortalShortcut>>(argument);
}

} // namespace PortalShortcuts
