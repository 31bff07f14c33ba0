/*
 * A hand-driven HTTP/1.1 client over one TCP socket, with helpers that build request bytes.
 * readReply parses answers from a buffer that keeps any bytes past the current answer, so
 * pipelined answers are read one call at a time.
 */
#include "rawhttpconnection.h"

namespace {

constexpr int safetyNetMs = 60000;

} // namespace

RawHttpConnection::RawHttpConnection(const QUrl &base)
{
    socket.connectToHost(base.host(), quint16(base.port()));
    socket.waitForConnected(safetyNetMs);
}

void RawHttpConnection::write(const QByteArray &bytes)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(safetyNetMs)) { }
}

HttpReply RawHttpConnection::readReply()
{
    qsizetype headEnd;
    // The head is complete once a blank line arrives. Lines are split on newline and trimmed,
    // which drops the carriage returns.
    while ((headEnd = received.indexOf("\r\n\r\n")) < 0) {
        if (!readMore())
            return {};
    }
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    HttpReply reply;
    reply.status = lines.first().split(' ').value(1).toInt();
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Without a Content-Length the body is taken as empty. With a head ending at offset 100 and a
    // length of 20, 124 bytes are needed and then removed.
    const qsizetype length = reply.header("Content-Length").toLongLong();
    while (received.size() < headEnd + 4 + length) {
        if (!readMore())
            return {};
    }
    reply.body = received.mid(headEnd + 4, length);
    received.remove(0, headEnd + 4 + length);
    return reply;
}

bool RawHttpConnection::readMore()
{
    // Bytes the socket has already buffered are taken without waiting.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(safetyNetMs))
        return false;
    received += socket.readAll();
    return true;
}

QByteArray httpRequest(const QByteArray &method, const QString &target, const BackendHttp::Headers &headers,
                       const QByteArray &body)
{
    QByteArray bytes = method + ' ' + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    bool framed = false;
    for (const auto &[name, value] : headers) {
        bytes += name + ": " + value + "\r\n";
        framed = framed || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0
            || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // A test that frames the body itself, chunked or with a length that differs from the body,
    // keeps its own header.
    if (!framed)
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return bytes + "\r\n" + body;
}

QByteArray chunked(const QByteArray &body, qsizetype chunkSize)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArray chunk = body.mid(at, chunkSize);
        // Sizes are written in hex. A 5-byte body in chunks of 2 gives chunks of 2, 2 and 1 bytes,
        // then the zero-size chunk that ends the body.
        bytes += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return bytes + "0\r\n\r\n";
}
