/*
 * Builds the raw bytes of an HTTP/1.1 answer from an ApiReply: the status line, the fixed CORS
 * headers, an optional Connection: close, then the content type, the content length and the body.
 */
#include "httpresponse.h"

#include <QHash>

namespace {

// The statuses the endpoints answer with.
QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> phrases{
        {200, "OK"},
        {201, "Created"},
        {204, "No Content"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {409, "Conflict"},
        {413, "Payload Too Large"},
        {422, "Unprocessable Entity"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    // A status missing from the table gives an empty phrase, so 418 would produce "HTTP/1.1 418 "
    // followed by CRLF.
    return phrases.value(status);
}

} // namespace

QByteArray HttpResponse::serialize(const ApiReply &reply, Connection connection)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bytes += "Access-Control-Allow-Headers: authorization, x-client-info, apikey, content-type, prefer\r\n"
             "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
             "Access-Control-Allow-Origin: *\r\n";
    if (connection == Connection::Close)
        bytes += "Connection: close\r\n";
    bytes += "Content-Type: " + (reply.contentType.isEmpty() ? QByteArray("application/x-empty") : reply.contentType)
        + "\r\n";
    // The extra CRLF here ends the head. The length counts body bytes, so a 12-byte body gives
    // "Content-Length: 12".
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    return bytes + reply.body;
}
