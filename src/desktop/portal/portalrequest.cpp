/*
 * Sends one portal call and waits for its answer on a Request object. send builds that object's
 * path from the connection's unique name and a fresh token, listens there before making the call,
 * and passes the token as handle_token so the portal uses that path. The method reply then either
 * confirms the path, moves the listening to a path the portal chose itself, or ends the request
 * with the call's error. finish runs the callback at most once and deletes the request.
 */
#include "portalrequest.h"

#include "portalnames.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUuid>

QString PortalResponse::failure(const QString &method) const
{
    if (!error.isEmpty())
        return QStringLiteral("%1 failed: %2").arg(method, error);
    // An error string is checked first, because a failed call also carries code 2.
    if (code == 1)
        return QStringLiteral("%1 was cancelled").arg(method);
    return QStringLiteral("%1 ended with response %2").arg(method).arg(code);
}

PortalRequest::PortalRequest(const QDBusConnection &bus, QObject *context, Done done)
    : QObject(context), m_bus(bus), m_done(std::move(done))
{ }

PortalRequest::~PortalRequest() { stopListening(); }

QString PortalRequest::newToken() { return QStringLiteral("tintora") + QUuid::createUuid().toString(QUuid::Id128); }

void PortalRequest::send(const QDBusConnection &bus, const QString &interface, const QString &method,
                         const QVariantList &arguments, QVariantMap options, QObject *context, Done done)
{
    // Owned by the context, so that an answer after it is gone finds no one.
    auto *request = new PortalRequest(bus, context, std::move(done));
    const QString token = newToken();
    // A unique name such as ":1.42" loses its colon and has its dots turned into underscores,
    // giving "1_42", the form the portal uses in request paths.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    request->listenOn(PortalNames::path() + QStringLiteral("/request/%1/%2").arg(sender, token));

    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call = QDBusMessage::createMethodCall(PortalNames::service(), PortalNames::path(), interface, method);
    call.setArguments(arguments + QVariantList{options});
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        // The Response may come first.
        if (!request->m_done)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // No request was made, so the result is code 2 with the D-Bus error's message and
            // name, which callers use to tell a missing portal from a missing interface.
            request->finish(PortalResponse{2, {}, reply.error().message(), reply.error().name()});
            return;
        }
        // Older portals choose the path themselves.
        if (reply.value().path() != request->m_requestPath)
            request->listenOn(reply.value().path());
    });
}

void PortalRequest::listenOn(const QString &requestPath)
{
    stopListening();
    m_requestPath = requestPath;
    m_bus.connect(PortalNames::service(), m_requestPath, PortalNames::request(), QStringLiteral("Response"), this,
                  SLOT(response(uint, QVariantMap)));
}

void PortalRequest::stopListening()
{
    if (m_requestPath.isEmpty())
        return;
    m_bus.disconnect(PortalNames::service(), m_requestPath, PortalNames::request(), QStringLiteral("Response"), this,
                     SLOT(response(uint, QVariantMap)));
    m_requestPath.clear();
}

void PortalRequest::response(uint code, const QVariantMap &results) { finish(PortalResponse{code, results, {}, {}}); }

void PortalRequest::finish(const PortalResponse &response)
{
    // Once: a late method reply or a second Response finds nothing to do.
    stopListening();
    // m_done is emptied before the callback runs, so any later finish finds nothing; deleteLater
    // keeps the object alive until the callback has returned.
    auto done = std::exchange(m_done, {});
    deleteLater();
    if (done)
        done(response);
}
