#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

class QTcpSocket;

// The answers owed on one connection, written in the order their requests came, as HTTP/1.1 wants
// for pipelined requests: some are answered at once, others later from the worker pool. It lives as
// long as its socket, so an answer that comes after the client has gone finds no queue and is dropped.
class ReplyQueue : public QObject
{
    Q_OBJECT

public:
    using Place = quint64;

    // The socket's queue, made on first use.
    static ReplyQueue *of(QTcpSocket *socket);

    // Holds a place for the answer to the request just read.
    Place reserve();
    // Writes `response` once every answer ahead of it is written.
    void fill(Place place, QByteArray response);

private:
    explicit ReplyQueue(QTcpSocket *socket);

    QTcpSocket *m_socket;
    Place m_first = 0; // the place of m_waiting's first entry
    QList<std::optional<QByteArray>> m_waiting;
};
