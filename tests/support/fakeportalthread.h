#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <memory>

// What fake desktop portals share: where the portal lives, the request
// objects that answer through Response, and a thread to serve them from.
namespace FakePortals {

inline QString service() { return QStringLiteral("org.freedesktop.portal.Desktop"); }
inline QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }

// The object path the portal makes of the caller's bus name and a token
// (handle_token, session_handle_token) under `kind` ("request", "session").
inline QString objectPath(const QString &kind, const QDBusMessage &call, const QString &token)
{
    QString sender = call.service().mid(1);
    sender.replace(u'.', u'_');
    return path() + QStringLiteral("/%1/%2/%3").arg(kind, sender, token);
}

// The request object of a call whose options name it by handle_token.
inline QString requestPath(const QDBusMessage &call, const QVariantMap &options)
{
    return objectPath(QStringLiteral("request"), call, options.value(QStringLiteral("handle_token")).toString());
}

// The request's Response, sent a little later, as the desktop answers once
// the user has chosen.
inline void respondLater(QObject *context, const QDBusConnection &bus, const QString &requestPath, uint code,
                         const QVariantMap &results)
{
    QTimer::singleShot(20, context, [bus, requestPath, code, results] {
        QDBusMessage response = QDBusMessage::createSignal(
            requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << code << results;
        QDBusConnection(bus).send(response);
    });
}

} // namespace FakePortals

// Serves a fake portal from a thread and a bus connection of its own, so that
// blocking calls of the code under test get their answers. `make` runs on that
// thread: it builds the portal and registers its objects on the connection;
// the portal lives until the thread ends.
template <typename Portal>
class FakePortalThread : public QThread
{
public:
    explicit FakePortalThread(std::function<std::unique_ptr<Portal>(QDBusConnection &bus)> make)
        : m_make(std::move(make))
    {
        start();
        m_ready.acquire();
    }
    ~FakePortalThread() override
    {
        quit();
        wait();
    }

    // Lives on the portal's thread: only what it offers across threads.
    Portal *portal() const { return m_portal; }

protected:
    void run() override
    {
        const QString name = QStringLiteral("portal");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            const std::unique_ptr<Portal> portal = m_make(bus);
            m_portal = portal.get();
            bus.registerService(FakePortals::service());
            m_ready.release();
            exec();
            bus.unregisterService(FakePortals::service());
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    std::function<std::unique_ptr<Portal>(QDBusConnection &bus)> m_make;
    Portal *m_portal = nullptr;
    QSemaphore m_ready;
};
