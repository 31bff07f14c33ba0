/*
 * Keeps the account state the interface observes (session, user, guest mode, login prompt and last
 * sign-in error) on top of a BackendClient it owns, and turns the client's callbacks into change
 * signals. The client's authStateChanged feeds setSessionAndUser, which emits only on a real
 * change. Construction queues initializeSession, which asks the client for its current session and
 * then releases every callback held by whenRestored. Sign-in posts the credentials to the
 * login-session function, decodes the tokens and passes them to the client's setSession. Cloud
 * settings are read from and written to the user_settings table, keyed by the signed-in user's id.
 */
#include "authmanager.h"

#include "loginresponse.h"
#include "platform/log.h"
#include "platform/preferencesstore.h"

#include <QJsonDocument>
#include <QTimer>

namespace {

// "message", else "error", of a JSON object body.
std::optional<QString> serverMessage(const QByteArray &body)
{
    // A body that is not a JSON object (empty, plain text or an array) gives nullopt, so the
    // caller falls back to its own text.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    // "message" wins over "error", and a key whose value is not a string is skipped, so
    // {"message":1,"error":"x"} gives "x".
    for (const QString &key : {QStringLiteral("message"), QStringLiteral("error")}) {
        const QJsonValue value = document.object().value(key);
        if (value.isString())
            return value.toString();
    }
    return std::nullopt;
}

} // namespace

AuthManager::AuthManager(const BackendConfig &config, PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_client(config, UserDefaultsStorage(preferences))
{
    // Every session change (sign-in, refresh, sign-out) replaces the fields.
    connect(
        &m_client, &BackendClient::authStateChanged, this,
        [this](BackendClient::AuthChangeEvent, const std::optional<Session> &session) { setSessionAndUser(session); });
    // Deferred to the event loop, because restoring can emit sessionChanged at once; connections
    // made right after construction then still see it.
    QTimer::singleShot(0, this, &AuthManager::initializeSession);
}

AuthManager &AuthManager::shared()
{
    // Built on first use and never deleted. It uses the build and environment configuration and
    // the standard preferences store.
    static AuthManager *instance = new AuthManager(BackendConfig::fromBuildAndEnvironment(),
                                                   PreferencesStore::standard());
    return *instance;
}

void AuthManager::initializeSession()
{
    // A failed restore is silent: the user simply starts as a guest. The
    // client's latest session is used, in case a change came in meanwhile.
    m_client.currentSession([this](const Result<Session> &result) {
        // A failed restore leaves the fields as they are. A success takes m_client.session()
        // rather than the result, since that is the client's latest value.
        if (result.ok())
            setSessionAndUser(m_client.session());
        // Set whether or not a session came back, so waiters are released in both cases.
        m_restored = true;
        // The list is emptied before the calls. A waiter that calls whenRestored again therefore
        // goes through the deferred branch instead of growing this list.
        for (const auto &waiter : std::exchange(m_restoreWaiters, {}))
            waiter();
    });
}

void AuthManager::whenRestored(const std::function<void()> &done)
{
    // Even once restored, done is deferred, so it never runs inside the whenRestored call itself.
    if (m_restored)
        QTimer::singleShot(0, this, done);
    else
        m_restoreWaiters << done;
}

void AuthManager::setSessionAndUser(const std::optional<Session> &session)
{
    // Both checks compare against the held value, so passing the same session twice emits nothing
    // the second time.
    if (m_session != session) {
        m_session = session;
        emit sessionChanged();
    }
    // The user follows the session: no session means no user.
    const std::optional<User> user = session ? std::optional<User>(session->user) : std::nullopt;
    if (m_user != user) {
        m_user = user;
        emit userChanged();
    }
}

void AuthManager::setGuestMode(bool guest)
{
    if (m_isGuestMode == guest)
        return;
    m_isGuestMode = guest;
    emit isGuestModeChanged();
}

void AuthManager::setShouldShowLogin(bool show)
{
    if (m_shouldShowLogin == show)
        return;
    m_shouldShowLogin = show;
    emit shouldShowLoginChanged();
}

void AuthManager::signUp(const QString &email, const QString &password, const Callback<Done> &done)
{
    m_client.signUp(email, password, done);
}

QString AuthManager::signInMessage(const BackendError &error)
{
    // Turns an error into the text shown beside the sign-in form; only the kind and, for HTTP, the
    // status choose the wording.
    switch (error.kind) {
    case BackendError::Kind::decoding: return QStringLiteral("Decoding Error: ") + error.description;
    case BackendError::Kind::http:
        // A 400 shows the server's own text when the body has one, e.g. {"error":"x"} shows "x".
        if (error.status == 400)
            return serverMessage(error.body)
                .value_or(QStringLiteral("Invalid request. Please check your information."));
        if (error.status == 401)
            return QStringLiteral("Invalid email or password. Please try again.");
        // Any other HTTP status, e.g. 500, gives "Login failed (500). Please try again later."
        return QStringLiteral("Login failed (%1). Please try again later.").arg(error.status);
    case BackendError::Kind::relay: return QStringLiteral("Network connection issue. Please try again.");
    // Every other kind, transport included, gets the generic text.
    default: return QStringLiteral("Something went wrong. Please try again.");
    }
}

void AuthManager::failSignIn(const BackendError &error, const Callback<Done> &done)
{
    // HTTP and relay failures are only shown, not logged; decoding and every other kind are also
    // written to the log.
    if (error.kind == BackendError::Kind::decoding)
        Log::failure(QStringLiteral("AuthManager: JSON Decoding Error: ") + error.description);
    else if (error.kind != BackendError::Kind::http && error.kind != BackendError::Kind::relay)
        Log::failure(QStringLiteral("SignIn Error: ") + error.description);
    // The message is set and signalled before done runs, so a callback that reads the error
    // message sees this failure.
    m_errorMessage = signInMessage(error);
    emit errorMessageChanged();
    done(error);
}

void AuthManager::signIn(const QString &email, const QString &password, const Callback<Done> &done)
{
    const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    // The client attaches a bearer token: the access token when a session exists, otherwise the
    // anon key.
    m_client.invokeFunction(QStringLiteral("login-session"), body, [this, done](const Result<QByteArray> &answer) {
        if (!answer.ok())
            return failSignIn(answer.error(), done);
        const Result<LoginResponse> login = LoginResponse::decode(answer.value());
        // A body that the decoder cannot read fails with the decoder's own error, which gets the
        // "Decoding Error" text.
        if (!login.ok())
            return failSignIn(login.error(), done);
        // Only the first ten characters of the access token reach the log.
        Log::info(QStringLiteral("AuthManager: login-session successful response. Token: ")
                  + login.value().accessToken.left(10) + QStringLiteral("..."));
        // Guest mode and the login prompt change only after setSession has accepted the tokens.
        m_client.setSession(login.value().accessToken, login.value().refreshToken,
                            [this, done](const Result<Session> &session) {
                                // Any failure to take the tokens is reported as "other".
                                if (!session.ok()) {
                                    BackendError error = session.error();
                                    // Forced to transport, so the message is always the generic
                                    // one and the description is logged, whatever the client
                                    // reported.
                                    error.kind = BackendError::Kind::transport;
                                    return failSignIn(error, done);
                                }
                                setGuestMode(false);
                                setShouldShowLogin(false);
                                done(Done{});
                            });
    });
}

void AuthManager::signOut(const QString &reason, const Callback<Done> &done)
{
    Log::info(QStringLiteral("AuthManager: Signing out. Reason: ") + reason);
    m_client.signOut([this, done](const Result<Done> &result) {
        // Only a successful sign-out turns on guest mode. Either way the result is passed through
        // unchanged.
        if (result.ok())
            setGuestMode(true);
        done(result);
    });
}

void AuthManager::enableGuestMode()
{
    setGuestMode(true);
    setShouldShowLogin(false);
}

// Empty when nobody is signed in; used as the row filter in fetchUserSettings.
QString AuthManager::userIdText() const { return m_user ? Palettes::uuidText(m_user->id) : QString(); }

void AuthManager::saveUserSettingsToCloud(const std::optional<QList<LibraryPalette>> &palettes,
                                          const std::optional<AppConfiguration> &config, const Callback<Done> &done)
{
    if (!m_user) {
        // The not-signed-in failure is delivered through the event loop, like the client's own
        // results, so done never runs inside this call.
        QTimer::singleShot(0, this, [done] { done(BackendError::notSignedIn()); });
        return;
    }
    m_client.upsert(QStringLiteral("user_settings"), UserSettings::payload(m_user->id, palettes, config), done);
}

void AuthManager::fetchUserSettings(const Callback<std::optional<CloudSettings>> &done)
{
    if (!m_user) {
        QTimer::singleShot(0, this, [done] { done(BackendError::notSignedIn()); });
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("*"));
    // The filter "eq.<id>" selects only the signed-in user's row.
    query.addQueryItem(QStringLiteral("id"), QStringLiteral("eq.") + userIdText());
    m_client.select(QStringLiteral("user_settings"), query, [done](const Result<QByteArray> &answer) {
        if (!answer.ok())
            return done(answer.error());
        const auto rows = UserSettings::decodeRows(answer.value());
        if (!rows.ok())
            return done(rows.error());
        // No row yet gives an empty optional rather than an error, so a user who never saved can
        // be told apart from a failure.
        if (rows.value().isEmpty())
            return done(std::optional<CloudSettings>());
        // Only the first row is used. A missing palette library becomes an empty list, while the
        // app configuration stays optional.
        const UserSettings &row = rows.value().first();
        done(std::optional<CloudSettings>(
            CloudSettings{row.palette_library.value_or(QList<LibraryPalette>()), row.app_configuration}));
    });
}
