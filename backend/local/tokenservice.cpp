/*
 * Issues and checks tokens through JwtCodec with this installation's claims. The anon key carries
 * no time claims. An access token carries the user, the session and an expiry. Verification passes
 * the current time in seconds to the codec and accepts only the anon and authenticated roles.
 */
#include "tokenservice.h"

#include <QDateTime>

namespace {

// The "iss" claim of every token this service signs.
constexpr auto issuer = "tintora-local";

qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

} // namespace

// Needs all three at once: the authenticated role, a non-empty "sub" and a non-empty "session_id".
// An anon key fails on its role alone.
bool TokenService::Bearer::isUser() const
{
    return claims && claims->value("role").toString() == "authenticated" && !claims->value("sub").toString().isEmpty()
        && !claims->value("session_id").toString().isEmpty();
}

// Empty when there are no claims, as after a failed verification.
QString TokenService::Bearer::userId() const { return claims ? claims->value("sub").toString() : QString(); }

QString TokenService::Bearer::sessionId() const { return claims ? claims->value("session_id").toString() : QString(); }

TokenService::TokenService(QByteArray secret, int accessTokenLifetimeSeconds)
    : m_codec(std::move(secret)), m_lifetimeSeconds(accessTokenLifetimeSeconds)
{ }

// Without time claims, so the key stays the same for as long as the installation's secret does.
QByteArray TokenService::anonKey() const { return m_codec.sign(QJsonObject{{"iss", issuer}, {"role", "anon"}}); }

// True for any token the codec accepts whose role is anon, not only for the key anonKey() returns.
bool TokenService::isAnonKey(QByteArrayView apiKey) const
{
    const auto verified = m_codec.verify(apiKey, now());
    return verified.claims && verified.claims->value("role").toString() == "anon";
}

// A token the codec accepts but with any other role comes back as a failure without claims, so
// callers see only anon or authenticated claims. A failure from the codec passes its error
// through.
TokenService::Bearer TokenService::verify(QByteArrayView token) const
{
    auto verified = m_codec.verify(token, now());
    if (verified.claims) {
        const QString role = verified.claims->value("role").toString();
        if (role != "anon" && role != "authenticated")
            return {std::nullopt, "invalid JWT: unknown role"};
    }
    return {std::move(verified.claims), verified.error};
}

QJsonObject TokenService::session(const QJsonObject &user, const QString &sessionId, const QString &refreshToken) const
{
    // One clock reading feeds "iat", "exp" and "expires_at", so they agree: issued at 1000 with a
    // lifetime of 3600, "exp" and "expires_at" are both 4600 and "expires_in" is 3600.
    const qint64 issuedAt = now();
    const qint64 expiresAt = issuedAt + m_lifetimeSeconds;
    const QJsonObject claims{
        {"iss", issuer},
        {"sub", user.value("id")},
        {"aud", "authenticated"},
        {"role", "authenticated"},
        {"email", user.value("email")},
        {"session_id", sessionId},
        {"aal", "aal1"},
        {"iat", issuedAt},
        {"exp", expiresAt},
    };
    return QJsonObject{
        {"access_token", QString::fromLatin1(m_codec.sign(claims))},
        {"token_type", "bearer"},
        {"expires_in", m_lifetimeSeconds},
        {"expires_at", expiresAt},
        {"refresh_token", refreshToken},
        {"user", user},
    };
}
