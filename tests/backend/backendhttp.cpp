/*
 * Blocking HTTP helpers for backend tests, with one QNetworkAccessManager per BackendHttp. get and
 * post add the standard headers and go through send, which is start followed by finish. start
 * returns the reply at once, so a test can put several requests in flight and then finish each.
 * json builds compact bodies, and tokenClaims reads a token's payload.
 */
#include "backendhttp.h"

#include "localbackend.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTest>

QJsonObject HttpReply::object() const { return QJsonDocument::fromJson(body).object(); }

QJsonArray HttpReply::array() const { return QJsonDocument::fromJson(body).array(); }

// Header names compare without case, and the first matching pair wins; an absent header gives an
// empty array.
QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

BackendHttp::BackendHttp(const LocalBackend &backend) : base(backend.url()), key(backend.anonKey())
{
    // A safety net against a hung server, not a measurement.
    network.setTransferTimeout(60000);
}

HttpReply BackendHttp::get(const QString &target, const QByteArray &accessToken)
{
    return send("GET", target, {}, standardHeaders(accessToken));
}

HttpReply BackendHttp::post(const QString &target, const QByteArray &body, const QByteArray &accessToken,
                            const Headers &extraHeaders)
{
    // The extra headers come after the standard ones, and setRawHeader replaces a header already
    // set, so an extra header of the same name overrides the standard value.
    return send("POST", target, body, standardHeaders(accessToken) + extraHeaders);
}

HttpReply BackendHttp::send(const QByteArray &method, const QString &target, const QByteArray &body,
                            const Headers &headers)
{
    return finish(start(method, target, body, headers));
}

QNetworkReply *BackendHttp::start(const QByteArray &method, const QString &target, const QByteArray &body,
                                  const Headers &headers)
{
    QNetworkRequest request(base.resolved(QUrl(target)));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The body goes through a buffer that must outlive the request; parenting it to the reply
    // frees it when finish deletes the reply.
    auto *buffer = new QBuffer;
    buffer->setData(body);
    QNetworkReply *reply = network.sendCustomRequest(request, method, buffer);
    buffer->setParent(reply);
    return reply;
}

HttpReply BackendHttp::finish(QNetworkReply *reply)
{
    // A reply that has already finished never emits finished again, so the loop is entered only
    // while it is still running.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    HttpReply result;
    // A request that got no HTTP answer, such as one cut off by the transfer timeout, has no
    // status attribute and yields 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return result;
}

HttpReply BackendHttp::signUp(const QString &email, const QString &password)
{
    return post("/auth/v1/signup", json({{"email", email}, {"password", password}}));
}

QJsonObject BackendHttp::signIn(const QString &email, const QString &password)
{
    const HttpReply reply = post("/auth/v1/token?grant_type=password",
                                 json({{"email", email}, {"password", password}}));
    // qFail records the failure but does not leave the calling test function. The caller still
    // gets the body parsed as an object, which is empty when the body is not one.
    if (reply.status != 200)
        QTest::qFail(qPrintable("sign-in failed: " + QString::fromUtf8(reply.body)), __FILE__, __LINE__);
    return reply.object();
}

BackendHttp::Headers BackendHttp::standardHeaders(const QByteArray &accessToken) const
{
    Headers headers{{"apikey", key}, {"Content-Type", "application/json"}};
    if (!accessToken.isEmpty())
        headers.append({"Authorization", "Bearer " + accessToken});
    return headers;
}

QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QJsonObject tokenClaims(const QByteArray &token)
{
    const QList<QByteArray> parts = token.split('.');
    // Only a three-part token is read. For example "a.b" gives an empty object, as does a payload
    // that is not a JSON object.
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
}
