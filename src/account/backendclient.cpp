/*
 * Talks to the account service over HTTP and holds one session, shared with other processes
 * through a JSON entry stored under a per-service key. Each request goes through send, which adds
 * the anon key, a bearer token and client headers, then reports either the HTTP status and body or
 * a transport error. Before any table or function call, withAccessToken re-reads the stored
 * session and refreshes it when it is due. refresh joins concurrent callers into one request, and
 * refreshReplacing re-reads storage around it so a session rotated by another process wins. A
 * single-shot timer refreshes ahead of expiry.
 */
#include "backendclient.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>
#include <algorithm>

namespace {

// After a refresh fails with no answer at all, the timer tries again 30 seconds later.
constexpr int retryAfterTransportFailureMs = 30000;

// Any 2xx counts as success: 204 passes, 300 does not.
bool isSuccess(int status) { return status >= 200 && status < 300; }

// Compact JSON, used both for request bodies and for the stored session entry.
QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

BackendError sessionMissing()
{
    return BackendError{BackendError::Kind::sessionMissing, QStringLiteral("Auth session missing!"), 0, {}};
}

// The same tokens: a stored session read back compares equal to the one held
// here, whatever precision its expiry had.
bool sameTokens(const std::optional<Session> &a, const std::optional<Session> &b)
{
    // Two missing sessions count as the same, while one missing and one present differ.
    if (!a || !b)
        return !a && !b;
    // Expiry and user are left out, so a stored copy whose expiry was rounded still counts as the
    // same session.
    return a->accessToken == b->accessToken && a->refreshToken == b->refreshToken;
}

// How long before expiry a session is refreshed: a quarter of the token's
// lifetime, at most 30 seconds.
qint64 refreshMarginSeconds(const Session &session)
{
    // The window is measured from the token's own iat and exp claims, not from the clock.
    const QJsonObject claims = Jwt::claims(session.accessToken);
    const qint64 issued = qint64(claims.value(QStringLiteral("iat")).toDouble());
    const qint64 expires = qint64(claims.value(QStringLiteral("exp")).toDouble());
    // Missing claims, or an exp not after iat, count as one hour. For example, iat 1000 and exp
    // 4600 give a margin of min(30, 900) = 30, and a 60-second token gives 15.
    const qint64 lifetime = issued > 0 && expires > issued ? expires - issued : 3600;
    return std::min<qint64>(30, lifetime / 4);
}

} // namespace

BackendClient::BackendClient(const BackendConfig &config, UserDefaultsStorage storage, QObject *parent)
    : QObject(parent), m_config(config), m_storage(storage)
{
    // Fires once; scheduleRefresh restarts it after each session change.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        // Goes through refresh, so a timer firing while a request is already refreshing joins that
        // refresh instead of sending a second one.
        refresh([this](const Result<Session> &result) {
            // A refresh that found no answer is tried again while the session lasts.
            if (!result.ok() && result.error().kind == BackendError::Kind::transport && m_session)
                m_refreshTimer.start(retryAfterTransportFailureMs);
        });
    });
    // Takes whatever session is stored when the client is built, with no authStateChanged signal.
    m_session = storedSession();
    scheduleRefresh();
    // Later writes to the entry, for example by another process, go through takeStoredSession.
    m_storage.watch(storageKey(), this, [this] { takeStoredSession(); });
}

std::optional<Session> BackendClient::storedSession() const
{
    const auto stored = m_storage.retrieve(storageKey());
    if (!stored)
        return std::nullopt;
    // An entry that is not JSON becomes an empty object before Session::fromJson reads it.
    return Session::fromJson(QJsonDocument::fromJson(*stored).object());
}

void BackendClient::takeStoredSession()
{
    const std::optional<Session> stored = storedSession();
    // Same tokens: no state change, no signal and the timer is left running as it was.
    if (sameTokens(stored, m_session))
        return;
    // Nothing stored means signedOut, the same user with new tokens means tokenRefreshed, and
    // anything else means signedIn.
    AuthChangeEvent event = AuthChangeEvent::signedOut;
    if (stored)
        event = m_session && m_session->user == stored->user ? AuthChangeEvent::tokenRefreshed
                                                             : AuthChangeEvent::signedIn;
    m_session = stored;
    scheduleRefresh();
    emit authStateChanged(event, m_session);
}

void BackendClient::readStoredSession()
{
    // Storage is reloaded first, so the comparison sees what is stored now rather than what was
    // last loaded.
    m_storage.reload();
    takeStoredSession();
}

QString BackendClient::storageKey() const
{
    // One stored session per service, so a local and a hosted one never mix.
    QString host = m_config.url.host();
    if (m_config.url.port() > 0)
        host += u'-' + QString::number(m_config.url.port());
    host.replace(u'.', u'-');
    return QStringLiteral("sb-%1-auth-token").arg(host);
}

template <typename T>
void BackendClient::later(const Callback<T> &done, const Result<T> &result)
{
    // Queued, so a callback never runs inside the call that started it, whether the result is
    // ready at once or comes later from the network.
    QMetaObject::invokeMethod(
        this, [done, result] { done(result); }, Qt::QueuedConnection);
}

void BackendClient::send(const QByteArray &method, const QString &path, const QUrlQuery &query, const QByteArray &body,
                         const QString &bearer, const ResponseCallback &done,
                         const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    // An unconfigured client fails every request without touching the network, still through the
    // queued callback.
    if (!m_config.isConfigured()) {
        later<Response>(done, BackendError::notConfigured());
        return;
    }
    QUrl url = m_config.url;
    // The endpoint path is appended to any path the base URL already has.
    url.setPath(url.path() + path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("apikey", m_config.anonKey.toUtf8());
    // The bearer is either the anon key (for auth endpoints and guests) or a session's access
    // token.
    request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    request.setRawHeader("X-Client-Info", "tintora/" TINTORA_VERSION);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // A stalled transfer is aborted after m_timeout, which surfaces below as a cancelled reply.
    request.setTransferTimeout(m_timeout);
    // Made on the first request: a guest's session never needs one.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        // Deleted later, not at once, because this runs inside the reply's own finished signal.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means no HTTP answer arrived. Any status that did arrive, including 4xx and
        // 5xx, is passed on as a Response for the caller to judge.
        if (!status.isValid()) {
            // The transfer timeout is the only reason a request of ours is cancelled.
            const QString description = reply->error() == QNetworkReply::OperationCanceledError
                ? QStringLiteral("The request timed out.")
                : reply->errorString();
            done(BackendError{BackendError::Kind::transport, description, 0, {}});
            return;
        }
        // The x-relay-error header is carried along so invokeFunction can tell a relay failure
        // from the function's own answer.
        done(Response{status.toInt(), reply->readAll(), reply->rawHeader("x-relay-error") == "true"});
    });
}

bool BackendClient::isDue(const Session &session) const
{
    // Expiring in 25 seconds with a 30-second margin is due, while 31 seconds is not. An expired
    // session is always due.
    return QDateTime::currentDateTimeUtc().secsTo(session.expiresAt) <= refreshMarginSeconds(session);
}

void BackendClient::scheduleRefresh()
{
    if (!m_session) {
        m_refreshTimer.stop();
        return;
    }
    // Expiring in 3600 seconds with a 30-second margin fires in 3570 seconds. A negative value is
    // clamped to 0 and fires at once.
    const qint64 seconds = QDateTime::currentDateTimeUtc().secsTo(m_session->expiresAt)
        - refreshMarginSeconds(*m_session);
    // Capped at one day, which keeps the millisecond count (86,400,000) within int.
    m_refreshTimer.start(int(std::clamp<qint64>(seconds, 0, 24 * 3600) * 1000));
}

void BackendClient::adoptSession(const Session &session, AuthChangeEvent event)
{
    m_session = session;
    // Stored before the signal, so handlers and other processes read the new session.
    m_storage.store(storageKey(), json(session.toJson()));
    scheduleRefresh();
    emit authStateChanged(event, m_session);
}

void BackendClient::forgetSession()
{
    // Cleared before the signal, so handlers see no session either here or in storage.
    m_session.reset();
    m_storage.remove(storageKey());
    m_refreshTimer.stop();
    emit authStateChanged(AuthChangeEvent::signedOut, std::nullopt);
}

void BackendClient::refresh(const std::function<void(const Result<Session> &)> &done)
{
    // Each caller is queued, but only the first starts a network refresh; all of them get that one
    // result.
    m_refreshWaiters << done;
    if (m_refreshWaiters.size() > 1)
        return;
    // The token passed is the one this refresh means to replace. If storage by then holds a
    // different one, that newer session is used instead.
    refreshReplacing(m_session ? m_session->refreshToken : QString(), [this](const Result<Session> &result) {
        // The list is emptied before the calls, so a waiter that calls refresh starts a fresh
        // round.
        const auto waiters = std::exchange(m_refreshWaiters, {});
        for (const auto &waiter : waiters)
            waiter(result);
    });
}

void BackendClient::refreshReplacing(const QString &replacedToken,
                                     const std::function<void(const Result<Session> &)> &done)
{
    // Refresh tokens are spent on use: one another process refreshed already
    // would be refused, so its newer session is looked for first.
    readStoredSession();
    if (!m_session) {
        later<Session>(done, sessionMissing());
        return;
    }
    // A stored token that differs from the one to replace and is not yet due was already renewed
    // elsewhere, so it is returned without a request.
    if (m_session->refreshToken != replacedToken && !isDue(*m_session)) {
        later<Session>(done, *m_session);
        return;
    }
    const QString token = m_session->refreshToken;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    // Uses the anon key as bearer, since the access token may already be expired.
    send("POST", QStringLiteral("/auth/v1/token"), query, json({{QStringLiteral("refresh_token"), token}}),
         m_config.anonKey, [this, token, done](const Result<Response> &result) {
             if (!result.ok()) {
                 done(result.error());
                 return;
             }
             // What another process stored meanwhile (its own refresh, a
             // sign-in, a sign-out) wins over this answer.
             readStoredSession();
             // Marks the session as replaced when storage no longer holds one, or holds a token
             // other than the one just sent.
             const bool replaced = !m_session || m_session->refreshToken != token;
             const Response &response = result.value();
             if (!isSuccess(response.status)) {
                 // Refused as another process rotated the token first: its
                 // session is the one to go on with.
                 if (m_session && replaced) {
                     // Tried again with the refused token as the one to replace, so the stored
                     // newer session is returned, or refreshed itself if it too is due.
                     refreshReplacing(token, done);
                     return;
                 }
                 // The service refused the session still stored: it is over.
                 if (response.status >= 400 && response.status < 500 && m_session)
                     forgetSession();
                 done(BackendError::http(response.status, response.body));
                 return;
             }
             // Even a successful answer is dropped if storage changed meanwhile. The stored
             // session is returned instead, or sessionMissing if it was signed out.
             if (replaced) {
                 if (m_session)
                     done(*m_session);
                 else
                     done(sessionMissing());
                 return;
             }
             // A 2xx body that does not read as a session is a decoding error, and the held
             // session is kept.
             const auto session = Session::fromJson(QJsonDocument::fromJson(response.body).object());
             if (!session) {
                 done(BackendError{
                     BackendError::Kind::decoding, QStringLiteral("The refreshed session could not be read."), 0, {}});
                 return;
             }
             // Stored and signalled before done, so callers waiting on the refresh see the new
             // tokens everywhere.
             adoptSession(*session, AuthChangeEvent::tokenRefreshed);
             done(*session);
         });
}

void BackendClient::withAccessToken(const std::function<void(const Result<QString> &)> &work)
{
    // Never on behalf of a session another process has ended or replaced.
    readStoredSession();
    if (!m_session) {
        // With no session, the anon key itself is the bearer, so a guest's requests still carry
        // one.
        later<QString>(work, m_config.anonKey);
        return;
    }
    // A due session is refreshed first, and the work then gets the new access token or the
    // refresh's error.
    if (isDue(*m_session)) {
        refresh([work](const Result<Session> &result) {
            if (result.ok())
                work(result.value().accessToken);
            else
                work(result.error());
        });
        return;
    }
    later<QString>(work, m_session->accessToken);
}

void BackendClient::currentSession(const Callback<Session> &done)
{
    readStoredSession();
    if (!m_session) {
        later<Session>(done, sessionMissing());
        return;
    }
    if (isDue(*m_session)) {
        // A due session is refreshed before it is returned, so callers never receive one inside
        // its margin.
        refresh(done);
        return;
    }
    later<Session>(done, *m_session);
}

void BackendClient::signUp(const QString &email, const QString &password, const Callback<Done> &done)
{
    // Posted with the anon key as bearer, since no session exists yet.
    send("POST", QStringLiteral("/auth/v1/signup"), {},
         json({{QStringLiteral("email"), email}, {QStringLiteral("password"), password}}), m_config.anonKey,
         [this, done](const Result<Response> &result) {
             if (!result.ok())
                 return done(result.error());
             const Response &response = result.value();
             if (!isSuccess(response.status))
                 return done(BackendError::http(response.status, response.body));
             // Without e-mail confirmation the service signs the new user in at once.
             if (const auto session = Session::fromJson(QJsonDocument::fromJson(response.body).object()))
                 adoptSession(*session, AuthChangeEvent::signedIn);
             done(Done{});
         });
}

void BackendClient::setSession(const QString &accessToken, const QString &refreshToken, const Callback<Session> &done)
{
    // The access token is tested by fetching the user with it as bearer; the answer supplies the
    // user.
    send("GET", QStringLiteral("/auth/v1/user"), {}, {}, accessToken,
         [this, accessToken, refreshToken, done](const Result<Response> &result) {
             if (!result.ok())
                 return done(result.error());
             const Response &response = result.value();
             if (!isSuccess(response.status))
                 return done(BackendError::http(response.status, response.body));
             const auto user = User::fromJson(QJsonDocument::fromJson(response.body).object());
             // Expiry comes from the token's exp claim, not from the service.
             const QJsonValue exp = Jwt::claims(accessToken).value(QStringLiteral("exp"));
             // Both the user and a numeric exp are needed; lacking either, nothing is stored.
             if (!user || !exp.isDouble())
                 return done(BackendError{
                     BackendError::Kind::decoding, QStringLiteral("The session could not be read."), 0, {}});
             const Session session{accessToken, refreshToken,
                                   QDateTime::fromSecsSinceEpoch(qint64(exp.toDouble()), QTimeZone::utc()), *user};
             adoptSession(session, AuthChangeEvent::signedIn);
             done(session);
         });
}

void BackendClient::signOut(const Callback<Done> &done)
{
    // The session stored now is the one to end, whichever process signed it in.
    readStoredSession();
    if (!m_session) {
        // With no session, forgetSession still runs, so storage is cleared and signedOut emitted
        // even when already signed out.
        forgetSession();
        later<Done>(done, Done{});
        return;
    }
    QUrlQuery query;
    // Scope "global" asks the service to end every session of this user, not only this one.
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("global"));
    send("POST", QStringLiteral("/auth/v1/logout"), query, {}, m_session->accessToken,
         [this, done](const Result<Response> &result) {
             if (!result.ok())
                 return done(result.error());
             const int status = result.value().status;
             // A session the service no longer knows is over as well.
             if (!isSuccess(status) && status != 401 && status != 403 && status != 404)
                 return done(BackendError::http(status, result.value().body));
             forgetSession();
             done(Done{});
         });
}

void BackendClient::invokeFunction(const QString &name, const QJsonObject &body, const Callback<QByteArray> &done)
{
    withAccessToken([this, name, body, done](const Result<QString> &token) {
        if (!token.ok())
            return done(token.error());
        send("POST", QStringLiteral("/functions/v1/") + name, {}, json(body), token.value(),
             [done](const Result<Response> &result) {
                 if (!result.ok())
                     return done(result.error());
                 const Response &response = result.value();
                 // Checked before the status, so a relay failure is reported as relay whatever
                 // status came with it.
                 if (response.relayError) {
                     return done(BackendError{BackendError::Kind::relay,
                                              QStringLiteral("Relay Error invoking the Edge Function"), response.status,
                                              response.body});
                 }
                 if (!isSuccess(response.status))
                     return done(BackendError::http(response.status, response.body));
                 done(response.body);
             });
    });
}

void BackendClient::select(const QString &table, const QUrlQuery &query, const Callback<QByteArray> &done)
{
    withAccessToken([this, table, query, done](const Result<QString> &token) {
        if (!token.ok())
            return done(token.error());
        send("GET", QStringLiteral("/rest/v1/") + table, query, {}, token.value(),
             [done](const Result<Response> &result) {
                 if (!result.ok())
                     return done(result.error());
                 if (!isSuccess(result.value().status))
                     return done(BackendError::http(result.value().status, result.value().body));
                 done(result.value().body);
             });
    });
}

void BackendClient::upsert(const QString &table, const QJsonObject &row, const Callback<Done> &done)
{
    withAccessToken([this, table, row, done](const Result<QString> &token) {
        if (!token.ok())
            return done(token.error());
        // Sent with a Prefer header asking the service to merge a row whose key already exists and
        // to return no body; any 2xx counts as done.
        send("POST", QStringLiteral("/rest/v1/") + table, {}, json(row), token.value(),
             [done](const Result<Response> &result) {
                 if (!result.ok())
                     return done(result.error());
                 if (!isSuccess(result.value().status))
                     return done(BackendError::http(result.value().status, result.value().body));
                 done(Done{});
             },
             {{"Prefer", "resolution=merge-duplicates,return=minimal"}});
    });
}
