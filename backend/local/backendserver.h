#pragma once

#include "replyqueue.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>

struct ApiReply;
class ApiRouter;

// The HTTP side: answers CORS preflights, hands every other request to the router, adds the
// CORS headers, and logs one line per request without tokens or passwords. Requests that hash a
// password are routed on a worker pool, so that sign-ins do not hold up the other requests.
class BackendServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit BackendServer(const ApiRouter &router, QObject *parent = nullptr);

    // Listens as QAbstractHttpServer::listen does, with every connection's request size watched
    // (RequestSizeGuard). Returns the port, or 0 when it cannot listen.
    quint16 listen(const QHostAddress &address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    // Unreachable: handleRequest accepts every request.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    // An answer owed: where it goes, and what the log line says of its request.
    struct Owed {
        QPointer<ReplyQueue> queue; // read on the serving thread only; null once the client has gone
        ReplyQueue::Place place;
        QByteArray method;
        QString target;
        QElapsedTimer timer;
    };

    void answer(const Owed &owed, const ApiReply &reply);

    const ApiRouter &m_router;
    // Last, so that it is destroyed first: its destructor waits for the running workers.
    QThreadPool m_workers;
};
