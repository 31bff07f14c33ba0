/*
 * Binds the shortcut names that have handlers through the desktop portal's GlobalShortcuts
 * interface, and runs a handler when the portal reports its shortcut activated. The constructor
 * first asks, without waiting, whether the portal offers the interface; only a good answer lets
 * binding start and the portal's signals be followed. Each change of handlers or stored keys
 * schedules bind on a zero-interval timer. Each bind opens a new session and binds the wanted list
 * in it. Only once that succeeds is the old session closed and the desktop's chosen keys passed to
 * the shared DesktopShortcutTriggers.
 */
#include "portalglobalshortcuts.h"

#include "desktop/desktopshortcuttriggers.h"
#include "platform/log.h"
#include "platform/shortcutstore.h"
#include "platform/shortcuttype.h"
#include "portalnames.h"
#include "portalrequest.h"
#include "xdgshortcuttrigger.h"

#include <QDBusPendingCallWatcher>

namespace {

const QString logPrefix = QStringLiteral("PortalGlobalShortcuts: ");

// CreateSession's "session_handle": a string in the portal's description,
// an object path from some portals.
QString sessionHandleOf(const QVariantMap &results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    if (handle.metaType() == QMetaType::fromType<QString>())
        return handle.toString();
    // Any other type, or no handle at all, gives an empty string, which bind treats as a failed
    // CreateSession.
    return {};
}

QHash<QString, QString> descriptionsOf(const QList<PortalShortcut> &shortcuts)
{
    QHash<QString, QString> descriptions;
    for (const PortalShortcut &shortcut : shortcuts)
        descriptions.insert(shortcut.id, shortcut.properties.value(QStringLiteral("trigger_description")).toString());
    return descriptions;
}

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(ShortcutStore &store, DesktopShortcutTriggers &triggers,
                                             const QDBusConnection &bus, QObject *parent)
    : GlobalShortcuts(parent), m_store(store), m_triggers(&triggers), m_bus(bus)
{
    PortalShortcuts::registerType();
    // Single-shot with no interval: several changes in one event-loop pass only restart the timer,
    // so they cause one bind.
    m_bindSoon.setSingleShot(true);
    m_bindSoon.setInterval(0);
    connect(&m_bindSoon, &QTimer::timeout, this, &PortalGlobalShortcuts::bind);
    // Only names with a handler are bound, so a changed combination for any other name needs no
    // new binding.
    connect(&m_store, &ShortcutStore::combinationChanged, this, [this](const QString &name) {
        if (m_handlers.contains(name))
            scheduleBind();
    });

    // Asked without waiting: a portal that hangs holds nothing up.
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(PortalNames::versionQuery(PortalNames::globalShortcuts())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        // On an error m_available stays false, so scheduleBind never starts a binding and the
        // portal's signals are not followed.
        if (watcher->isError()) {
            Log::info(logPrefix
                      + QStringLiteral("The desktop portal keeps no shortcuts for applications (%1); bind"
                                       " `tintora --action NAME` in the desktop's keyboard settings instead")
                            .arg(watcher->error().message()));
            return;
        }
        m_available = true;
        listen();
        scheduleBind();
    });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() { closeSession(m_session); }

void PortalGlobalShortcuts::setHandler(const QString &name, std::function<void()> handler)
{
    // An empty std::function removes the name; either way the wanted list may have changed, so a
    // bind is scheduled.
    if (handler)
        m_handlers.insert(name, std::move(handler));
    else
        m_handlers.remove(name);
    scheduleBind();
}

// The signals arrive for every session on the portal object, so both slots compare their session
// argument with m_session.
void PortalGlobalShortcuts::listen()
{
    m_bus.connect(PortalNames::service(), PortalNames::path(), PortalNames::globalShortcuts(),
                  QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    m_bus.connect(PortalNames::service(), PortalNames::path(), PortalNames::globalShortcuts(),
                  QStringLiteral("ShortcutsChanged"), this,
                  SLOT(shortcutsChanged(QDBusObjectPath, QList<PortalShortcut>)));
}

void PortalGlobalShortcuts::scheduleBind()
{
    // Until the version query succeeds, changes only collect in m_handlers; its answer schedules
    // the first bind.
    if (m_available)
        m_bindSoon.start();
}

QList<PortalShortcut> PortalGlobalShortcuts::wantedShortcuts() const
{
    // Known shortcut types come first, in ShortcutTypes::all order, then any other handler names.
    // Known names therefore keep a fixed order when compared with m_bound.
    QStringList names;
    for (const QString &name : ShortcutTypes::all()) {
        if (m_handlers.contains(name))
            names << name;
    }
    for (auto it = m_handlers.keyBegin(); it != m_handlers.keyEnd(); ++it) {
        if (!names.contains(*it))
            names << *it;
    }

    QList<PortalShortcut> shortcuts;
    for (const QString &name : std::as_const(names)) {
        const auto type = ShortcutTypes::fromName(name);
        // The desktop lists the actions by these words.
        QVariantMap properties{{QStringLiteral("description"), type ? ShortcutTypes::fullTitle(*type) : name}};
        const auto keys = m_store.combination(name);
        // With no stored combination, or one giving an empty trigger, preferred_trigger is left
        // out and the keys are left to the desktop.
        const QString trigger = keys ? XdgShortcutTrigger::of(*keys) : QString();
        if (!trigger.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), trigger);
        shortcuts << PortalShortcut{name, properties};
    }
    return shortcuts;
}

void PortalGlobalShortcuts::bind()
{
    // Only one CreateSession and BindShortcuts round runs at a time; a request meanwhile is
    // remembered and rescheduled by finishBinding.
    if (m_binding) {
        m_changedWhileBinding = true;
        return;
    }
    const QList<PortalShortcut> shortcuts = wantedShortcuts();
    // m_bound changes only on success, so after a failure the same list is tried again on the next
    // request.
    if (shortcuts == m_bound)
        return;
    m_binding = true;
    m_changedWhileBinding = false;
    // Each binding gets a fresh session; the old one keeps working until bound replaces it.
    PortalRequest::send(m_bus, PortalNames::globalShortcuts(), QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}}, this,
                        [this, shortcuts](const PortalResponse &response) {
                            if (!response.succeeded()) {
                                failed(shortcuts, response.failure(QStringLiteral("CreateSession")));
                                return;
                            }
                            const QString session = sessionHandleOf(response.results);
                            // A handle that is not a valid object path converts to an empty path
                            // and counts as none.
                            if (session.isEmpty() || QDBusObjectPath(session).path().isEmpty()) {
                                failed(shortcuts, QStringLiteral("CreateSession gave no session"));
                                return;
                            }
                            bindInSession(session, shortcuts);
                        });
}

void PortalGlobalShortcuts::bindInSession(const QString &session, const QList<PortalShortcut> &shortcuts)
{
    PortalRequest::send(m_bus, PortalNames::globalShortcuts(), QStringLiteral("BindShortcuts"),
                        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()}, {},
                        this, [this, session, shortcuts](const PortalResponse &response) {
                            if (!response.succeeded()) {
                                // Only the new session is closed; m_session still holds the
                                // earlier working binding.
                                closeSession(session);
                                failed(shortcuts, response.failure(QStringLiteral("BindShortcuts")));
                                return;
                            }
                            bound(session, shortcuts, response.results);
                        });
}

void PortalGlobalShortcuts::bound(const QString &session, const QList<PortalShortcut> &shortcuts,
                                  const QVariantMap &results)
{
    // The new session takes over only now, so the shortcuts never lapse.
    closeSession(std::exchange(m_session, session));
    m_bound = shortcuts;
    // A success clears the refusal that a failure without any session set.
    m_refused = false;
    const auto given = PortalShortcuts::fromVariant(results.value(QStringLiteral("shortcuts")));
    // Results without a readable shortcuts list clear every description rather than keeping old
    // ones.
    if (m_triggers)
        m_triggers->replace(given ? descriptionsOf(*given) : QHash<QString, QString>());
    finishBinding();
}

void PortalGlobalShortcuts::failed(const QList<PortalShortcut> &shortcuts, const QString &reason)
{
    Log::failure(logPrefix + reason);
    // Those of an earlier binding still work.
    m_refused = m_session.isEmpty();
    finishBinding();
    // A registrationFailed slot may delete this object, so the loop stops once the guard is
    // cleared.
    const QPointer<PortalGlobalShortcuts> alive(this);
    for (const PortalShortcut &shortcut : shortcuts) {
        emit registrationFailed(shortcut.id, reason);
        if (!alive)
            return;
    }
}

void PortalGlobalShortcuts::finishBinding()
{
    m_binding = false;
    // Rescheduled rather than run at once, so the timer gathers any further changes into one bind.
    if (m_changedWhileBinding)
        scheduleBind();
}

void PortalGlobalShortcuts::closeSession(const QString &session)
{
    if (session.isEmpty())
        return;
    // Sent without waiting for an answer, so a hung portal cannot block here or in the destructor.
    m_bus.send(QDBusMessage::createMethodCall(PortalNames::service(), session, PortalNames::session(),
                                              QStringLiteral("Close")));
}

void PortalGlobalShortcuts::activated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                      const QVariantMap &)
{
    // Activations before any binding, or for an earlier or another session, are ignored.
    if (m_session.isEmpty() || session.path() != m_session)
        return;
    // A name whose handler was removed since binding finds an empty function and runs nothing.
    const auto handler = m_handlers.value(id);
    if (handler)
        handler();
}

void PortalGlobalShortcuts::shortcutsChanged(const QDBusObjectPath &session, const QList<PortalShortcut> &shortcuts)
{
    // update merges only the names reported, keeping the descriptions of names the signal leaves
    // out.
    if (m_session.isEmpty() || session.path() != m_session || !m_triggers)
        return;
    m_triggers->update(descriptionsOf(shortcuts));
}
