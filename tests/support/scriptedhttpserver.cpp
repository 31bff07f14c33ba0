/*
 * Accepts loopback connections and collects each socket's bytes until a whole request has arrived.
 * It records the request, then either answers at once with the current Answer or holds the socket
 * while that answer hangs. The partial buffer lives in a dynamic property of each socket, so
 * several connections can be read side by side. Every response closes its connection.
 */
#include "scriptedhttpserver.h"

#include <QTcpSocket>

ScriptedHttpServer::ScriptedHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parenting to this object ties each socket's lifetime to the server's.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool ScriptedHttpServer::listen() { return m_server.listen(QHostAddress::LocalHost); }

QUrl ScriptedHttpServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

void ScriptedHttpServer::serve(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray &line : buffer.left(headEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The head ending at index 100 with "Content-Length: 5" needs 109 bytes: 100, plus 4 for the
    // blank line, plus 5. Without the header, length stays 0.
    if (buffer.size() < headEnd + 4 + length)
        return;
    socket->setProperty("buffer", QByteArray());
    m_requests << buffer.left(headEnd + 4 + length);
    if (m_answer.hang) {
        m_held << socket;
        return;
    }
    respond(socket);
}

void ScriptedHttpServer::answerHeld()
{
    // std::exchange empties the list before answering, and QPointer skips sockets deleted while
    // they were held.
    for (const QPointer<QTcpSocket> &socket : std::exchange(m_held, {})) {
        if (socket)
            respond(socket);
    }
}

void ScriptedHttpServer::respond(QTcpSocket *socket)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_answer.status) + " Scripted\r\n";
    for (const auto &[name, value] : m_answer.headers)
        response += name + ": " + value + "\r\n";
    // The length is taken from the body, and with disconnectFromHost each connection ends after
    // one answer.
    response += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    response += m_answer.body;
    socket->write(response);
    socket->disconnectFromHost();
}
