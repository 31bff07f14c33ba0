#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

// A tray item's menu as the tray host reads it (com.canonical.dbusmenu's
// layout: an id, its properties, its children).
struct TrayMenuEntry {
    int id = 0;
    QVariantMap properties;
    QList<TrayMenuEntry> children;
};

inline const QDBusArgument &operator>>(const QDBusArgument &argument, TrayMenuEntry &entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        TrayMenuEntry childEntry;
        qvariant_cast<QDBusArgument>(child.variant()) >> childEntry;
        entry.children << childEntry;
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

// Clicks the entry labelled `label` in the menu of the tray item that process
// `pid` registered with the session's tray host, as the host does when the
// user chooses it; whether the item, its menu and the entry were found.
inline bool clickTrayMenuEntry(qint64 pid, const QString &label)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                           QStringLiteral("org.kde.StatusNotifierWatcher"), bus);
    // Registered as "SERVICE/PATH" or as a bare service.
    for (const QString &item : watcher.property("RegisteredStatusNotifierItems").toStringList()) {
        const qsizetype slash = item.indexOf(u'/');
        const QString service = slash < 0 ? item : item.left(slash);
        const QString path = slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash);
        if (bus.interface()->servicePid(service).value() != pid)
            continue;
        QDBusInterface trayItem(service, path, QStringLiteral("org.kde.StatusNotifierItem"), bus);
        const QString menu = trayItem.property("Menu").value<QDBusObjectPath>().path();
        QDBusInterface menuObject(service, menu, QStringLiteral("com.canonical.dbusmenu"), bus);
        const QDBusMessage layout = menuObject.call(QStringLiteral("GetLayout"), 0, -1, QStringList());
        if (layout.type() != QDBusMessage::ReplyMessage || layout.arguments().size() < 2)
            return false;
        TrayMenuEntry root;
        qvariant_cast<QDBusArgument>(layout.arguments().at(1)) >> root;
        for (const TrayMenuEntry &entry : std::as_const(root.children)) {
            if (entry.properties.value(QStringLiteral("label")).toString() != label)
                continue;
            const QDBusMessage clicked = menuObject.call(QStringLiteral("Event"), entry.id, QStringLiteral("clicked"),
                                                         QVariant::fromValue(QDBusVariant(0)), 0u);
            return clicked.type() == QDBusMessage::ReplyMessage;
        }
    }
    return false;
}
