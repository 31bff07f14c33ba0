#pragma once

#include <QTcpServer>

// Accepts the HTTP server's connections, each watched by a RequestSizeGuard from its first byte.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};
