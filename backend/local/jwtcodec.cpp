/*
 * Signs and verifies HS256 JSON Web Tokens with one shared secret. sign encodes the header and the
 * claims as compact base64url segments and appends the HMAC-SHA256 of "header.claims". verify
 * splits the token and checks the header's alg. It then recomputes that HMAC over the token's own
 * first two segments and compares it in constant time. Only after that does it parse the claims
 * and check exp. Every rejection is a Verified with no claims and an error text.
 */
#include "jwtcodec.h"

#include <QJsonDocument>
#include <QList>
#include <QMessageAuthenticationCode>

namespace {

// JWT segments are URL-safe base64 without '=' padding.
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodeSegment(const QByteArray &bytes) { return bytes.toBase64(base64Url); }

std::optional<QByteArray> decodeSegment(QByteArrayView segment)
{
    // With this flag, a character outside the alphabet makes decoding fail rather than being
    // skipped.
    auto result = QByteArray::fromBase64Encoding(segment.toByteArray(),
                                                 base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

std::optional<QJsonObject> decodeObject(QByteArrayView segment)
{
    const auto bytes = decodeSegment(segment);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(*bytes, &error);
    // Valid JSON that is not an object, such as an array, is rejected as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Takes the same time whatever the position of the first differing byte, so a forger cannot
// learn the signature byte by byte.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // An HMAC-SHA256 is 32 bytes, so a signature of any other length cannot match.
    if (a.size() != b.size())
        return false;
    // ORs every byte difference together instead of returning at the first one.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

JwtCodec::Verified rejected(const QString &error) { return {std::nullopt, error}; }

} // namespace

JwtCodec::JwtCodec(QByteArray secret) : m_secret(std::move(secret)) { }

QByteArray JwtCodec::sign(const QJsonObject &claims) const
{
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = encodeSegment(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
        + encodeSegment(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return signingInput + '.' + encodeSegment(signature(signingInput));
}

JwtCodec::Verified JwtCodec::verify(QByteArrayView token, qint64 nowSeconds) const
{
    // Empty parts are kept, so "a.b." has three parts; its empty signature decodes to no bytes and
    // fails the comparison.
    const QList<QByteArray> parts = token.toByteArray().split('.');
    if (parts.size() != 3)
        return rejected("invalid JWT: token contains an invalid number of segments");

    const auto header = decodeObject(parts[0]);
    if (!header)
        return rejected("invalid JWT: unable to parse header");
    // Only HS256: accepting the header's choice would let "none" or another key type through.
    if (header->value("alg").toString() != "HS256")
        return rejected("invalid JWT: signing method is not HS256");

    const auto givenSignature = decodeSegment(parts[2]);
    // The HMAC is computed over the token's own text up to the second '.', not over re-encoded
    // JSON. Example: segments of 36 and 50 bytes give 87.
    const qsizetype signingInputLength = parts[0].size() + 1 + parts[1].size();
    if (!givenSignature || !equalInConstantTime(*givenSignature, signature(token.first(signingInputLength))))
        return rejected("invalid JWT: signature is invalid");

    // The claims are parsed only once the signature holds.
    const auto claims = decodeObject(parts[1]);
    if (!claims)
        return rejected("invalid JWT: unable to parse claims");
    if (claims->contains("exp")) {
        const QJsonValue exp = claims->value("exp");
        // exp must be a JSON number strictly greater than now, so exp 1000 at now 1000 is expired
        // and a string exp is rejected. A token with no exp passes.
        if (!exp.isDouble() || exp.toDouble() <= static_cast<double>(nowSeconds))
            return rejected("invalid JWT: token is expired");
    }
    return {claims, {}};
}

QByteArray JwtCodec::signature(QByteArrayView signingInput) const
{
    // Returns the raw 32-byte MAC; sign base64url-encodes it, and verify compares it with the
    // decoded signature.
    return QMessageAuthenticationCode::hash(signingInput.toByteArray(), m_secret, QCryptographicHash::Sha256);
}
