/*
 * Helpers that read what the endpoints need from a request: a header by name, the bearer token, a
 * JSON object body and its string members.
 */
#include "requestparsing.h"

#include "apirequest.h"

#include <QJsonDocument>

QByteArray RequestParsing::header(const ApiRequest &request, QByteArrayView name)
{
    for (const auto &[key, value] : request.headers) {
        // Returns the first match, so a repeated header gives only its first value.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.trimmed();
    }
    return {};
}

QByteArray RequestParsing::bearerToken(const ApiRequest &request)
{
    const QByteArray authorization = header(request, "authorization");
    const QByteArray scheme = "bearer ";
    // The scheme is matched case-insensitively, so "BEARER abc" gives "abc"; "Bearer" with no
    // space after it gives an empty token.
    if (!authorization.toLower().startsWith(scheme))
        return {};
    return authorization.mid(scheme.size()).trimmed();
}

std::optional<QJsonObject> RequestParsing::jsonObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty body, or one that is a JSON array or number, gives nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> RequestParsing::stringMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // The database's text type has no NUL character, so such a text can never match or be stored.
    if (!value.isString() || value.toString().contains(QChar(0)))
        return std::nullopt;
    return value.toString();
}
