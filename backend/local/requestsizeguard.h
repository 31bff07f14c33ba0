#pragma once

#include "apireply.h"

#include <QObject>

class QTcpSocket;

// Refuses a request with a body over the limit before Qt's HTTP server holds it: that server reads
// a whole request into memory (twice over) before handing it on, so this reads every connection's
// bytes first and follows where each request ends. A head declaring a longer Content-Length is
// refused before any of its body is read; a body of undeclared length (chunked) once more than the
// limit and an allowance for its framing have arrived. The refused connection answers 413, drops
// what the client still sends and is closed.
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

    // The HTTP server has read a whole request from `socket`, which ends a body of undeclared length.
    static void requestRead(QTcpSocket *socket);

private:
    enum class Reading { Head, Body, UndeclaredBody };

    void inspect();
    // Takes the head's bytes from `bytes`; returns how many it took, or -1 after refusing.
    qint64 readHead(QByteArrayView bytes);
    void refuse();

    QTcpSocket *m_socket;
    Reading m_reading = Reading::Head;
    QByteArray m_head; // the head so far
    qint64 m_bodyLeft = 0; // of a declared length
    qint64 m_undeclaredBody = 0; // bytes so far, with their chunk framing
};
