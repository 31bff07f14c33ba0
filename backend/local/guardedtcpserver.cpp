#include "guardedtcpserver.h"

#include "requestsizeguard.h"

#include <QTcpSocket>

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    // Before the HTTP server connects to the socket, so the guard's slot runs first.
    new RequestSizeGuard(socket);
    addPendingConnection(socket);
}
