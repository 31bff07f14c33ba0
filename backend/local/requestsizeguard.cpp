#include "requestsizeguard.h"

#include "httpresponse.h"
#include "replyqueue.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Qt's HTTP parser refuses a longer head itself.
constexpr qint64 maximumHeadBytes = 80 * 1024;
// Room for a chunked body's framing and trailers; the server checks the decoded length exactly.
constexpr qint64 chunkFramingAllowance = 80 * 1024;
// How long a refused client may go on sending before the connection is closed on it.
constexpr int lingerMs = 5000;

// The body length a request head declares: 0 without one; none when the length is left to a
// Transfer-Encoding or cannot be read (the parser then refuses the request itself).
std::optional<qint64> declaredBodyLength(QByteArrayView head)
{
    qint64 length = 0;
    for (const QByteArray &line : head.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (colon < 0 || (name != "content-length" && name != "transfer-encoding"))
            continue;
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding" || value.isEmpty()
            || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        bool fits = false;
        length = value.toLongLong(&fits);
        if (!fits)
            length = std::numeric_limits<qint64>::max();
    }
    return length;
}

} // namespace

ApiReply RequestSizeGuard::refusal() { return ApiReply::gatewayError(413, "Payload too large"); }

RequestSizeGuard::RequestSizeGuard(QTcpSocket *socket) : QObject(socket), m_socket(socket)
{
    connect(socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::inspect);
}

void RequestSizeGuard::followReader()
{
    connect(m_socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::readerDone);
}

void RequestSizeGuard::requestRead(QTcpSocket *socket)
{
    auto *guard = socket->findChild<RequestSizeGuard *>(QString(), Qt::FindDirectChildrenOnly);
    if (guard && guard->m_reading == Reading::UndeclaredBody) {
        // Where such a body ends was not known: what the server left after it was taken for body.
        guard->m_reading = Reading::Head;
        guard->m_undeclaredBody = 0;
        guard->m_inspectAgain = true;
    }
}

void RequestSizeGuard::inspect()
{
    const QByteArray bytes = m_socket->peek(m_socket->bytesAvailable());
    // New bytes only ever join the end, and nothing is read between the server's last read and
    // this, so those seen before are the first m_inspected.
    qsizetype at = std::min<qint64>(m_inspected, bytes.size());
    m_inspected = bytes.size();
    if (m_refusing)
        return;
    while (at < bytes.size()) {
        switch (m_reading) {
        case Reading::Head: {
            const qint64 taken = readHead(QByteArrayView(bytes).sliced(at), at);
            if (taken < 0)
                return;
            at += taken;
            break;
        }
        case Reading::Body: {
            const qint64 taken = std::min(m_bodyLeft, bytes.size() - at);
            at += taken;
            m_bodyLeft -= taken;
            if (m_bodyLeft == 0)
                m_reading = Reading::Head;
            break;
        }
        case Reading::UndeclaredBody:
            m_undeclaredBody += bytes.size() - at;
            at = bytes.size();
            if (m_undeclaredBody > maximumBodyBytes + chunkFramingAllowance) {
                refuseOnceReached();
                return;
            }
            break;
        }
    }
}

void RequestSizeGuard::readerDone()
{
    const qint64 left = m_socket->bytesAvailable();
    m_requestStart -= m_inspected - left;
    if (m_refusing && m_requestStart <= 0) {
        refuse();
        return;
    }
    m_inspected = m_inspectAgain ? 0 : left;
    m_inspectAgain = false;
}

qint64 RequestSizeGuard::readHead(QByteArrayView bytes, qint64 at)
{
    const qsizetype kept = m_head.size();
    if (kept == 0)
        m_requestStart = at;
    m_head += bytes.first(std::min<qsizetype>(bytes.size(), maximumHeadBytes - kept));
    const qsizetype end = m_head.indexOf("\r\n\r\n");
    if (end < 0) {
        // A head that never ends is the parser's to refuse.
        if (m_head.size() >= maximumHeadBytes)
            m_reading = Reading::UndeclaredBody;
        return bytes.size();
    }
    const auto length = declaredBodyLength(QByteArrayView(m_head).first(end));
    m_head.clear();
    if (length && *length > maximumBodyBytes) {
        refuseOnceReached();
        return -1;
    }
    m_reading = !length ? Reading::UndeclaredBody : *length > 0 ? Reading::Body : Reading::Head;
    m_bodyLeft = length.value_or(0);
    return end + 4 - kept;
}

void RequestSizeGuard::refuseOnceReached()
{
    // The requests ahead of this one in the socket are the server's to read and answer first.
    m_refusing = true;
    if (m_requestStart <= 0)
        refuse();
}

void RequestSizeGuard::refuse()
{
    qInfo().noquote() << "refused a request with a body over" << maximumBodyBytes << "bytes";
    // The HTTP server reads no more of this connection. What the client still sends is read and
    // dropped rather than left unread, as closing on unread bytes resets the connection and the
    // client may lose the answer.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    const auto discard = [this] { m_socket->skip(m_socket->bytesAvailable()); };
    connect(m_socket, &QTcpSocket::readyRead, this, discard);
    discard();
    ReplyQueue *queue = ReplyQueue::of(m_socket);
    queue->fill(queue->reserve(), HttpResponse::serialize(refusal(), HttpResponse::Connection::Close));
    QTimer::singleShot(lingerMs, this, [this] { m_socket->disconnectFromHost(); });
}
