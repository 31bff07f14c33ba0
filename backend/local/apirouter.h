#pragma once

#include "apireply.h"
#include "apirequest.h"
#include "database.h"

#include <QHash>

#include <functional>

class AuthEndpoints;
class TokenService;
class UserSettingsEndpoint;

// Maps method and path to an endpoint, after the gateway's check that the request carries the
// installation's anon key. Routing may run on any thread: each thread has its own database connection.
class ApiRouter
{
public:
    ApiRouter(AuthEndpoints &auth, UserSettingsEndpoint &userSettings, const TokenService &tokens);

    ApiReply route(const ApiRequest &request) const;
    // Whether answering may hash a password, which holds a core for tens of milliseconds: such
    // requests are answered off the thread that serves the others.
    bool hashesPasswords(const ApiRequest &request) const;

private:
    using Handler = std::function<ApiReply(const ApiRequest &)>;
    struct Route {
        bool needsApiKey = true;
        QHash<QHttpServerRequest::Method, Handler> handlers;
        bool hashesPasswords = false;
    };

    // Who a table request runs as, from its Authorization header; `refusal` when the token is bad.
    std::optional<RequestIdentity> tableIdentity(const ApiRequest &request, ApiReply *refusal) const;

    const TokenService &m_tokens;
    QHash<QString, Route> m_routes;
};
