#pragma once

#include "apireply.h"

#include <QObject>

class QTcpSocket;

// Refuses a request with a body over the limit before Qt's HTTP server holds it: that server reads
// a whole request into memory (twice over) before handing it on, so this reads every connection's
// bytes first and follows where each request ends. A head declaring a longer Content-Length is
// refused before any of its body is read; a body of undeclared length (chunked) once more than the
// limit and an allowance for its framing have arrived. The refused connection answers 413 once the
// server has read the requests ahead of the refused one, drops what the client still sends and is
// closed.
//
// The server reads one request at a time and leaves a pipelined rest in the socket for later, so
// the bytes waiting in the socket begin with some the guard has seen already: it hears, after each
// of the server's reads, how many are left, and inspects only what comes after them.
class RequestSizeGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maximumBodyBytes = 1024 * 1024;

    // The answer to a body over the limit, in the gateway's error shape.
    static ApiReply refusal();

    // Must be made before anything else connects to the socket's readyRead, so that it sees the
    // new bytes before the HTTP server reads them.
    explicit RequestSizeGuard(QTcpSocket *socket);

    // To be called once the HTTP server has connected to the socket's readyRead, so that the guard
    // hears after each of the server's reads what it left.
    void followReader();

    // The HTTP server has read a whole request from `socket`, which ends a body of undeclared length.
    static void requestRead(QTcpSocket *socket);

private:
    enum class Reading { Head, Body, UndeclaredBody };

    void inspect();
    void readerDone();
    // Takes the head's bytes from `bytes`; returns how many it took, or -1 once the request is
    // refused. `at` is where `bytes` begin among the bytes waiting in the socket.
    qint64 readHead(QByteArrayView bytes, qint64 at);
    // Refuses the request being inspected once the server has read those ahead of it.
    void refuseOnceReached();
    void refuse();

    QTcpSocket *m_socket;
    Reading m_reading = Reading::Head;
    QByteArray m_head; // the head so far
    qint64 m_bodyLeft = 0; // of a declared length
    qint64 m_undeclaredBody = 0; // bytes so far, with their chunk framing
    qint64 m_inspected = 0; // of the bytes waiting in the socket, how many were inspected already
    bool m_inspectAgain = false; // the rest after a body of undeclared length: its heads are unread
    qint64 m_requestStart = 0; // where the request being inspected begins among the waiting bytes
    bool m_refusing = false; // that request is refused, once the server has read up to it
};
