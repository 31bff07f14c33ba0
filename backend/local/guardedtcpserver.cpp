#include "guardedtcpserver.h"

#include "requestsizeguard.h"

#include <QTcpSocket>

#include <utility>

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    // Before the HTTP server connects to the socket, so the guard's slot runs first.
    m_unfollowed.append(new RequestSizeGuard(socket));
    addPendingConnection(socket);
    // The HTTP server takes its sockets and connects to their readyRead in its slot of
    // newConnection, emitted once this returns. This slot, connected after the server's (made when
    // the server was bound), runs after it; so does what it connects to readyRead.
    if (!m_following) {
        connect(this, &QTcpServer::newConnection, this, &GuardedTcpServer::followReaders);
        m_following = true;
    }
}

void GuardedTcpServer::followReaders()
{
    for (const QPointer<RequestSizeGuard> &guard : std::exchange(m_unfollowed, {}))
        if (guard)
            guard->followReader();
}
