/*
 * Routes requests by exact URL path, without the query, to the handlers built in the constructor.
 * Each Route holds one handler per HTTP method plus two flags. route checks the anon key unless
 * the route is open, then picks the handler by method. Handlers capture the endpoint objects by
 * reference, so those objects must outlive the router. Table routes first turn the bearer token
 * into a RequestIdentity through tableIdentity.
 */
#include "apirouter.h"

#include "authendpoints.h"
#include "loginsessionfunction.h"
#include "requestparsing.h"
#include "tokenservice.h"
#include "usersettingsendpoint.h"

#include <QJsonDocument>

using Method = QHttpServerRequest::Method;
using RequestParsing::bearerToken;

ApiRouter::ApiRouter(AuthEndpoints &auth, UserSettingsEndpoint &userSettings, const TokenService &tokens)
    : m_tokens(tokens)
{
    // Open like the hosted gateway's: a health probe, and the link opened from an e-mail.
    m_routes["/auth/v1/health"] = {false, {{Method::Get, [](const ApiRequest &) {
                                                return ApiReply::json(200, QJsonObject{{"name", "tintora-local"}});
                                            }}}};
    // The leading false is needsApiKey, which makes the route open.
    m_routes["/auth/v1/verify"] = {
        false, {{Method::Get, [&auth](const ApiRequest &request) { return auth.verify(request.query()); }}}};

    // The designated initializers leave needsApiKey at its default of true.
    m_routes["/auth/v1/signup"] = {
        .handlers = {{Method::Post, [&auth](const ApiRequest &request) { return auth.signUp(request.body); }}},
        .hashesPasswords = true};
    // grant_type is read from the query string, not from the JSON body.
    m_routes["/auth/v1/token"] = {.handlers = {{Method::Post,
                                                [&auth](const ApiRequest &request) {
                                                    return auth.token(request.query().queryItemValue("grant_type"),
                                                                      request.body);
                                                }}},
                                  .hashesPasswords = true};
    // An absent token arrives as empty bytes, and AuthEndpoints answers it.
    m_routes["/auth/v1/user"] = {
        true, {{Method::Get, [&auth](const ApiRequest &request) { return auth.user(bearerToken(request)); }}}};
    m_routes["/auth/v1/logout"] = {true, {{Method::Post, [&auth](const ApiRequest &request) {
                                               return auth.logout(bearerToken(request),
                                                                  request.query().queryItemValue("scope"));
                                           }}}};
    // Marked as hashing because the function signs in with a password.
    m_routes["/functions/v1/login-session"] = {
        .handlers = {{Method::Post,
                      [&auth](const ApiRequest &request) { return LoginSessionFunction::invoke(auth, request.body); }}},
        .hashesPasswords = true};
    // Each table handler resolves the identity itself. refusal is read only when no identity comes
    // back.
    m_routes["/rest/v1/user_settings"] = {
        true,
        {{Method::Get,
          [this, &userSettings](const ApiRequest &request) {
              ApiReply refusal;
              const auto identity = tableIdentity(request, &refusal);
              return identity ? userSettings.select(request.query(), *identity) : refusal;
          }},
         {Method::Post, [this, &userSettings](const ApiRequest &request) {
              ApiReply refusal;
              const auto identity = tableIdentity(request, &refusal);
              return identity ? userSettings.upsert(request.query(), RequestParsing::header(request, "prefer"),
                                                    request.body, *identity)
                              : refusal;
          }}}};
}

// Only an exact path match counts, so unknown paths are answered on the calling thread.
bool ApiRouter::hashesPasswords(const ApiRequest &request) const
{
    const auto found = m_routes.constFind(request.url.path());
    return found != m_routes.cend() && found->hashesPasswords;
}

ApiReply ApiRouter::route(const ApiRequest &request) const
{
    const QString path = request.url.path();
    const auto found = m_routes.constFind(path);
    // An unknown path also needs a key, so a request without one gets 401 rather than 404.
    const bool needsApiKey = found == m_routes.cend() || found->needsApiKey;
    if (needsApiKey) {
        const QByteArray apiKey = RequestParsing::header(request, "apikey");
        if (apiKey.isEmpty())
            return ApiReply::gatewayError(401, "No API key found in request");
        if (!m_tokens.isAnonKey(apiKey))
            return ApiReply::gatewayError(401, "Invalid API key");
    }
    if (found == m_routes.cend()) {
        // "/rest/v1/" is 9 characters, so "/rest/v1/notes" reports the table 'public.notes'.
        if (path.startsWith("/rest/v1/"))
            return ApiReply::restError(
                404, "PGRST205", QString("Could not find the table 'public.%1' in the schema cache").arg(path.mid(9)));
        return ApiReply::gatewayError(404, "no Route matched with those values");
    }
    // A registered path with an unregistered method gets 405, but only after passing the key
    // check.
    const auto handler = found->handlers.constFind(request.method);
    if (handler == found->handlers.cend())
        return ApiReply::gatewayError(405, "Method Not Allowed");
    return (*handler)(request);
}

// With no bearer token the request runs as anon with fixed claims. A token that fails verification
// gives 401 PGRST301 with the verifier's message. A valid token runs as Authenticated only when
// isUser() holds; otherwise it runs as Anon. In both cases its claims are passed on as compact
// JSON.
std::optional<RequestIdentity> ApiRouter::tableIdentity(const ApiRequest &request, ApiReply *refusal) const
{
    const QByteArray token = bearerToken(request);
    if (token.isEmpty())
        return RequestIdentity{RequestRole::Anon, R"({"role":"anon"})"};
    const auto bearer = m_tokens.verify(token);
    if (!bearer.claims) {
        *refusal = ApiReply::restError(401, "PGRST301", bearer.error);
        return std::nullopt;
    }
    return RequestIdentity{bearer.isUser() ? RequestRole::Authenticated : RequestRole::Anon,
                           QJsonDocument(*bearer.claims).toJson(QJsonDocument::Compact)};
}
