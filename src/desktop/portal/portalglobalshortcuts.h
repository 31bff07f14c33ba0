#pragma once

#include "desktop/globalshortcuts.h"
#include "portalshortcut.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMap>
#include <QPointer>
#include <QTimer>

class DesktopShortcutTriggers;
class ShortcutStore;

// Global shortcuts kept by the desktop (org.freedesktop.portal.GlobalShortcuts,
// the way on Wayland): the named actions are bound in a portal session, with
// the recorded combinations as preferred triggers, and each handler runs when
// the desktop says its shortcut was activated. The keys the desktop reports go
// to `triggers`. The portal lets an application suggest keys only when it
// binds, so a change of the recorded combinations binds again, in a new
// session that takes over once the desktop has accepted it. A portal without
// the interface leaves the keys to the desktop's keyboard settings, which can
// bind `tintora --action NAME`.
class PortalGlobalShortcuts : public GlobalShortcuts
{
    Q_OBJECT

public:
    PortalGlobalShortcuts(ShortcutStore &store, DesktopShortcutTriggers &triggers,
                          const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~PortalGlobalShortcuts() override;

    void setHandler(const QString &name, std::function<void()> handler) override;

    // The desktop holds none of the shortcuts: it refused them, or failed.
    bool isRefused() const { return m_refused; }

private slots:
    void activated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp, const QVariantMap &options);
    void shortcutsChanged(const QDBusObjectPath &session, const QList<PortalShortcut> &shortcuts);

private:
    void listen();
    void scheduleBind();
    void bind();
    void bindInSession(const QString &session, const QList<PortalShortcut> &shortcuts);
    void bound(const QString &session, const QList<PortalShortcut> &shortcuts, const QVariantMap &results);
    void failed(const QList<PortalShortcut> &shortcuts, const QString &reason);
    void finishBinding();
    void closeSession(const QString &session);
    // One entry per name with a handler, in the actions' order.
    QList<PortalShortcut> wantedShortcuts() const;

    ShortcutStore &m_store;
    QPointer<DesktopShortcutTriggers> m_triggers;
    QDBusConnection m_bus;
    QMap<QString, std::function<void()>> m_handlers;
    // Handlers are set one at a time and a reset changes many combinations:
    // one bind follows them all.
    QTimer m_bindSoon;
    // The portal answered that it offers the interface.
    bool m_available = false;
    // A session is being made and bound; what changes meanwhile waits.
    bool m_binding = false;
    bool m_changedWhileBinding = false;
    // The session whose activations count, and what it was bound with.
    QString m_session;
    QList<PortalShortcut> m_bound;
    bool m_refused = false;
};
