#pragma once

#include "apireply.h"

// The bytes of an HTTP/1.1 answer: every answer carries the CORS headers, and an empty one reads as
// Qt's HTTP server writes it (type application/x-empty, length 0).
namespace HttpResponse {

enum class Connection { KeepAlive, Close };

QByteArray serialize(const ApiReply &reply, Connection connection = Connection::KeepAlive);

} // namespace HttpResponse
