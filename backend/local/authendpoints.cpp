/*
 * Serves the auth endpoints. Each one parses the JSON body, validates it, calls AccountStore and
 * maps the Outcome to the hosted service's error shapes. A successful sign-in, or a sign-up that
 * needs no confirmation, stores a fresh refresh token as a new session, and TokenService builds
 * the session object from it. Refresh requests rotate that token within its session. Endpoints
 * that take an access token go through signedInUser. When confirmation is required, sign-up stores
 * a token and logs a link built from m_publicUrl, and verify consumes that token.
 */
#include "authendpoints.h"

#include "randomtext.h"
#include "requestparsing.h"

#include <QDebug>
#include <QRegularExpression>

using RequestParsing::stringMember;
using Outcome = AccountStore::Outcome;

namespace {

// Counted in code points, while the maximum is counted in UTF-8 bytes. Eighteen four-byte
// characters make 72 bytes and pass; nineteen make 76 and are refused.
constexpr int minimumPasswordLength = 6;
constexpr int maximumPasswordBytes = 72; // bcrypt ignores anything longer

// 256 random bits: refresh tokens and confirmation tokens.
QString newRandomToken() { return RandomText::urlSafe(32); }

QString normalizedEmail(const QString &email) { return email.trimmed().toLower(); }

bool isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
    return email.size() <= 255 && pattern.match(email).hasMatch();
}

ApiReply internalError() { return ApiReply::authError(500, "unexpected_failure", "Database error, please try again"); }

ApiReply badJson() { return ApiReply::authError(400, "bad_json", "Could not parse request body as JSON"); }

// An absent scope means global. An unknown one gives nullopt, which logout answers with 400.
std::optional<AccountStore::SignOutScope> signOutScope(const QString &scope)
{
    if (scope.isEmpty() || scope == "global")
        return AccountStore::SignOutScope::Global;
    if (scope == "local")
        return AccountStore::SignOutScope::Local;
    if (scope == "others")
        return AccountStore::SignOutScope::Others;
    return std::nullopt;
}

} // namespace

AuthEndpoints::AuthEndpoints(AccountStore &accounts, const TokenService &tokens, bool requireConfirmation)
    : m_accounts(accounts), m_tokens(tokens), m_requireConfirmation(requireConfirmation)
{ }

// Until this is set, the logged links have an empty base.
void AuthEndpoints::setPublicUrl(const QString &url) { m_publicUrl = url; }

// A missing email or password becomes empty text and fails the checks below. The checks run in
// order: address format, minimum length, maximum bytes.
ApiReply AuthEndpoints::signUp(const QByteArray &body)
{
    const auto request = RequestParsing::jsonObject(body);
    if (!request)
        return badJson();
    const QString email = normalizedEmail(stringMember(*request, "email").value_or(QString()));
    const QString password = stringMember(*request, "password").value_or(QString());
    if (!isValidEmail(email))
        return ApiReply::authError(400, "validation_failed", "Unable to validate email address: invalid format");
    if (password.toUcs4().size() < minimumPasswordLength)
        return ApiReply::authError(422, "weak_password", "Password should be at least 6 characters.");
    if (password.toUtf8().size() > maximumPasswordBytes)
        return ApiReply::authError(422, "validation_failed", "Password cannot be longer than 72 characters");

    // Without required confirmation the token is empty, so the store saves NULL and marks the user
    // confirmed.
    const QString confirmationToken = m_requireConfirmation ? newRandomToken() : QString();
    const auto created = m_accounts.createUser(email, password, !m_requireConfirmation, confirmationToken);
    if (created.outcome == Outcome::Duplicate)
        return ApiReply::authError(422, "user_already_exists", "User already registered");
    if (created.outcome != Outcome::Ok)
        return internalError();
    // The reply carries the user but no session; signing in has to wait for the logged link.
    if (m_requireConfirmation) {
        qInfo().noquote() << QString("confirmation link for %1: %2/auth/v1/verify?token=%3&type=signup")
                                 .arg(email, m_publicUrl, confirmationToken);
        return ApiReply::json(200, created.user);
    }
    const auto session = startSession(created.user);
    return session ? ApiReply::json(200, *session) : internalError();
}

ApiReply AuthEndpoints::token(const QString &grantType, const QByteArray &body)
{
    if (grantType == "password")
        return passwordGrant(body);
    if (grantType == "refresh_token")
        return refreshGrant(body);
    return ApiReply::json(
        400, QJsonObject{{"error", "unsupported_grant_type"}, {"error_description", "Unsupported grant type"}});
}

// Returns the same 403 for a wrong type, an empty token, a NUL character, or a token that is
// unknown or already used.
ApiReply AuthEndpoints::verify(const QUrlQuery &query)
{
    const QString type = query.queryItemValue("type");
    const QString token = query.queryItemValue("token");
    const ApiReply expired = ApiReply::authError(403, "otp_expired", "Email link is invalid or has expired");
    if ((type != "signup" && type != "email") || token.isEmpty() || token.contains(QChar(0)))
        return expired;
    const auto confirmed = m_accounts.confirm(token);
    if (confirmed.outcome == Outcome::NotFound)
        return expired;
    if (confirmed.outcome != Outcome::Ok)
        return internalError();
    // Answered as an HTML page because the link is opened in a browser.
    return {200,
            "<!doctype html><title>Tintora</title><p>Your e-mail address is confirmed. "
            "You can sign in to Tintora now.</p>\n",
            "text/html; charset=utf-8"};
}

// Both the user and the session are looked up, so an access token whose session was signed out is
// refused with session_not_found.
ApiReply AuthEndpoints::user(const QByteArray &bearerToken)
{
    ApiReply refusal;
    const auto bearer = signedInUser(bearerToken, &refusal);
    if (!bearer)
        return refusal;
    const auto found = m_accounts.findSessionUser(bearer->userId(), bearer->sessionId());
    switch (found.outcome) {
    case Outcome::Ok: return ApiReply::json(200, found.user);
    case Outcome::NotFound:
        return ApiReply::authError(403, "user_not_found", "User from sub claim in JWT does not exist");
    case Outcome::NoSession:
        return ApiReply::authError(403, "session_not_found", "Session from session_id claim in JWT does not exist");
    default: return internalError();
    }
}

// The scope is validated only after the token is accepted. Success returns 204 with no body.
ApiReply AuthEndpoints::logout(const QByteArray &bearerToken, const QString &scope)
{
    ApiReply refusal;
    const auto bearer = signedInUser(bearerToken, &refusal);
    if (!bearer)
        return refusal;
    const auto signOut = signOutScope(scope);
    if (!signOut)
        return ApiReply::authError(400, "validation_failed", "Unsupported logout scope");
    if (!m_accounts.signOut(bearer->userId(), bearer->sessionId(), *signOut))
        return internalError();
    return ApiReply::empty(204);
}

// Normalizes the address itself, so callers pass it raw. A failed check passes the store's outcome
// through unchanged. If the session cannot be started after a correct password, the result is
// Failed.
AuthEndpoints::SignIn AuthEndpoints::signInWithPassword(const QString &email, const QString &password)
{
    const auto checked = m_accounts.checkPassword(normalizedEmail(email), password);
    if (checked.outcome != Outcome::Ok)
        return {checked.outcome, {}};
    const auto session = startSession(checked.user);
    if (!session)
        return {Outcome::Failed, {}};
    return {Outcome::Ok, *session};
}

ApiReply AuthEndpoints::passwordGrant(const QByteArray &body)
{
    const auto request = RequestParsing::jsonObject(body);
    if (!request)
        return badJson();
    const auto email = stringMember(*request, "email");
    const auto password = stringMember(*request, "password");
    // A missing or empty field gets the same answer as a wrong password and never reaches the
    // store.
    if (!email || !password || email->isEmpty() || password->isEmpty())
        return ApiReply::grantError("Invalid login credentials");
    const SignIn signIn = signInWithPassword(*email, *password);
    switch (signIn.outcome) {
    case Outcome::Ok: return ApiReply::json(200, signIn.session);
    case Outcome::NotConfirmed: return ApiReply::grantError("Email not confirmed");
    case Outcome::InvalidCredentials: return ApiReply::grantError("Invalid login credentials");
    default: return internalError();
    }
}

// The next token is made before rotating, because the store inserts it in the same transaction. On
// success the session object keeps the old session id and carries the new token.
ApiReply AuthEndpoints::refreshGrant(const QByteArray &body)
{
    const auto request = RequestParsing::jsonObject(body);
    if (!request)
        return badJson();
    const QString usedToken = stringMember(*request, "refresh_token").value_or(QString());
    if (usedToken.isEmpty())
        return ApiReply::grantError("Invalid Refresh Token: Refresh Token Not Found");
    const QString nextToken = newRandomToken();
    const auto rotated = m_accounts.rotate(usedToken, nextToken);
    switch (rotated.outcome) {
    case Outcome::Ok: return ApiReply::json(200, m_tokens.session(rotated.user, rotated.sessionId, nextToken));
    case Outcome::AlreadyUsed: return ApiReply::grantError("Invalid Refresh Token: Already Used");
    case Outcome::NotFound: return ApiReply::grantError("Invalid Refresh Token: Refresh Token Not Found");
    default: return internalError();
    }
}

// The user id comes from the "id" member of the user JSON. Returns nullopt when the store cannot
// insert the token.
std::optional<QJsonObject> AuthEndpoints::startSession(const QJsonObject &user)
{
    const QString refreshToken = newRandomToken();
    const auto started = m_accounts.startSession(user.value("id").toString(), refreshToken);
    if (started.outcome != Outcome::Ok)
        return std::nullopt;
    return m_tokens.session(user, started.sessionId, refreshToken);
}

// The refusals come in order: no token gives no_authorization, failed verification gives bad_jwt
// with the verifier's message, and a verified token that is not a user's gives bad_jwt as well.
std::optional<TokenService::Bearer> AuthEndpoints::signedInUser(const QByteArray &bearerToken, ApiReply *refusal) const
{
    if (bearerToken.isEmpty()) {
        *refusal = ApiReply::authError(401, "no_authorization", "This endpoint requires a Bearer token");
        return std::nullopt;
    }
    const auto bearer = m_tokens.verify(bearerToken);
    if (!bearer.claims) {
        *refusal = ApiReply::authError(401, "bad_jwt", bearer.error);
        return std::nullopt;
    }
    if (!bearer.isUser()) {
        *refusal = ApiReply::authError(401, "bad_jwt", "invalid claim: missing sub claim");
        return std::nullopt;
    }
    return bearer;
}
