// What clients send the local backend: JSON bodies, the select and Prefer
// parameters of table requests, and bearer tokens.
#include "fuzzsupport.h"
#include "jwtcodec.h"
#include "requestparsing.h"
#include "tablerequest.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = QString::fromUtf8(bytes);

    if (const auto object = RequestParsing::jsonObject(bytes)) {
        for (const QString &key : object->keys())
            Q_UNUSED(RequestParsing::stringMember(*object, key));
    }

    const QStringList columns{QStringLiteral("id"), QStringLiteral("palette_library"),
                              QStringLiteral("app_configuration")};
    ApiReply refusal;
    if (const auto chosen = TableRequest::selectColumns(text, columns, QStringLiteral("user_settings"), &refusal)) {
        for (const QString &column : *chosen)
            FUZZ_ASSERT(columns.contains(column));
    }
    Q_UNUSED(TableRequest::preferences(bytes));

    // Any token, then the claims of one this server signed itself.
    const JwtCodec codec("fuzzing secret of at least thirty-two bytes");
    const JwtCodec::Verified anyToken = codec.verify(bytes, 1'700'000'000);
    FUZZ_ASSERT(anyToken.claims || !anyToken.error.isEmpty());
    const QJsonDocument claims = QJsonDocument::fromJson(bytes);
    if (claims.isObject()) {
        const JwtCodec::Verified signedToken = codec.verify(codec.sign(claims.object()), 1'700'000'000);
        FUZZ_ASSERT(signedToken.claims || !signedToken.error.isEmpty());
    }
    return 0;
}
