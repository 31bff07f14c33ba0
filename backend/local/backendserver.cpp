#include "backendserver.h"

#include "apirequest.h"
#include "apirouter.h"
#include "guardedtcpserver.h"
#include "httpresponse.h"
#include "requestsizeguard.h"

#include <QDebug>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Query parameters whose values are safe to log; every other value (tokens) is masked.
const QStringList loggedParameters{"grant_type", "type", "scope", "select", "on_conflict", "id"};

QString loggedTarget(const QUrl &url)
{
    QUrlQuery query(url);
    QUrlQuery logged;
    for (const auto &[name, value] : query.queryItems()) {
        logged.addQueryItem(name, loggedParameters.contains(name) ? value : QString("***"));
    }
    const QString text = logged.toString();
    return url.path() + (text.isEmpty() ? QString() : '?' + text);
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(static_cast<int>(method))).toUpper();
}

} // namespace

BackendServer::BackendServer(const ApiRouter &router, QObject *parent) : QAbstractHttpServer(parent), m_router(router)
{
    // Hashing is all processor: one core is left to serve everything else, so that table requests
    // keep their pace while sign-ins queue.
    m_workers.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // A worker keeps its database connection for as long as the server runs.
    m_workers.setExpiryTimeout(-1);
}

quint16 BackendServer::listen(const QHostAddress &address, quint16 port)
{
    auto *tcpServer = new GuardedTcpServer(this);
    if (!tcpServer->listen(address, port)) {
        delete tcpServer;
        return 0;
    }
    bind(tcpServer);
    return tcpServer->serverPort();
}

bool BackendServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    RequestSizeGuard::requestRead(socket);
    ReplyQueue *queue = ReplyQueue::of(socket);
    Owed owed{queue, queue->reserve(), methodName(request.method()), loggedTarget(request.url()), {}};
    owed.timer.start();
    ApiRequest apiRequest = ApiRequest::from(request);
    if (apiRequest.body.size() > RequestSizeGuard::maximumBodyBytes) {
        // The guard counts a chunked body with its framing, so one a little over the limit gets here.
        answer(owed, RequestSizeGuard::refusal());
    } else if (apiRequest.method == QHttpServerRequest::Method::Options) {
        // A browser's preflight carries no key; it only asks which headers it may send.
        answer(owed, ApiReply{200, "ok", "text/plain"});
    } else if (!m_router.hashesPasswords(apiRequest)) {
        answer(owed, m_router.route(apiRequest));
    } else {
        m_workers.start([this, apiRequest = std::move(apiRequest), owed] {
            const ApiReply reply = m_router.route(apiRequest);
            QMetaObject::invokeMethod(
                this, [this, owed, reply] { answer(owed, reply); }, Qt::QueuedConnection);
        });
    }
    return true;
}

void BackendServer::missingHandler(const QHttpServerRequest &, QTcpSocket *) { }

void BackendServer::answer(const Owed &owed, const ApiReply &reply)
{
    if (owed.queue)
        owed.queue->fill(owed.place, HttpResponse::serialize(reply));
    qInfo().noquote() << owed.method << owed.target << reply.status << QString("%1 ms").arg(owed.timer.elapsed());
}
