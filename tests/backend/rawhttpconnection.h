#pragma once

#include "backendhttp.h"

#include <QTcpSocket>

// One connection to the backend, driven byte by byte for what QNetworkAccessManager does not do:
// pipelined requests, a head sent without its body, a chunked body, hanging up before the answer.
// Every wait is bounded, as a safety net against a hung server rather than a measurement.
class RawHttpConnection
{
public:
    explicit RawHttpConnection(const QUrl &base);

    bool isConnected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    void write(const QByteArray &bytes);
    // The next whole answer; status 0 when the connection ends first.
    HttpReply readReply();
    void abort() { socket.abort(); }

private:
    bool readMore();

    QTcpSocket socket;
    QByteArray received;
};

// A request's bytes, with the body's Content-Length unless the headers give a length or a
// Transfer-Encoding.
QByteArray httpRequest(const QByteArray &method, const QString &target, const BackendHttp::Headers &headers,
                       const QByteArray &body = {});
// `body` in the chunked transfer coding, in chunks of `chunkSize` bytes.
QByteArray chunked(const QByteArray &body, qsizetype chunkSize);
