/*
 * Builds the common BackendError values and turns one into text for a person. For an HTTP error it
 * looks in the JSON body for the service's own message and otherwise falls back to the stored
 * description.
 */
#include "backenderror.h"

#include <QJsonDocument>
#include <QJsonObject>

BackendError BackendError::notConfigured()
{
    return {Kind::notConfigured,
            QStringLiteral("No account service is configured (set TINTORA_BACKEND_URL and TINTORA_BACKEND_KEY)."),
            0,
            {}};
}

BackendError BackendError::notSignedIn() { return {Kind::notSignedIn, QStringLiteral("Not signed in."), 0, {}}; }

BackendError BackendError::http(int status, const QByteArray &body)
{
    // The description quotes at most the first 300 bytes of the body, while the whole body stays
    // in the error for readableText.
    return {Kind::http,
            QStringLiteral("The server answered with status %1: %2").arg(status).arg(QString::fromUtf8(body.left(300))),
            status, body};
}

QString BackendError::readableText() const
{
    if (kind == Kind::http) {
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        // Keys are tried in this order and the first non-empty string wins. A body that is not a
        // JSON object gives an empty object and falls through to the description.
        for (const char *key : {"msg", "message", "error_description", "error"}) {
            const QJsonValue value = object.value(QLatin1StringView(key));
            if (value.isString() && !value.toString().isEmpty())
                return value.toString();
        }
    }
    return description;
}
