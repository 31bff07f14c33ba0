#pragma once

#include <QByteArray>
#include <QHttpServerRequest>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QUrlQuery>

// What the endpoints read of an HTTP request, copied out of the server's request object, which the
// server reuses for the connection's next request: a copy can be answered later, on another thread.
struct ApiRequest {
    QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static ApiRequest from(const QHttpServerRequest &request);
    // Read as the server's request object reads it.
    QUrlQuery query() const { return QUrlQuery(url.query()); }
};
