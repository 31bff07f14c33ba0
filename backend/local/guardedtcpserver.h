#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>

class RequestSizeGuard;

// Accepts the HTTP server's connections, each watched by a RequestSizeGuard from its first byte and
// told after each of the server's reads what the server left.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void followReaders();

    QList<QPointer<RequestSizeGuard>> m_unfollowed;
    bool m_following = false;
};
