#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

// One entry of the GlobalShortcuts portal's shortcut lists, a(sa{sv}): the
// shortcut's id and its properties ("description", "preferred_trigger",
// "trigger_description").
struct PortalShortcut {
    QString id;
    QVariantMap properties;

    friend bool operator==(const PortalShortcut &, const PortalShortcut &) = default;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut);

Q_DECLARE_METATYPE(PortalShortcut)

namespace PortalShortcuts {

// Makes the list known to D-Bus, as a method argument or a signal's.
void registerType();
// The list in a variant of a portal's results; nothing when it holds another
// type.
std::optional<QList<PortalShortcut>> fromVariant(const QVariant &value);

} // namespace PortalShortcuts
