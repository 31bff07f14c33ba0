#include "account/cloudsync.h"
#include "accountfixture.h"
#include "settings/settingsmanager.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray stored(const Session &session) { return QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact); }

// The same session as it would be stored once it is due for a refresh.
Session due(Session session)
{
    session.expiresAt = QDateTime::currentDateTimeUtc().addSecs(-60);
    return session;
}

QString emailOf(const AuthManager &auth) { return auth.user() ? auth.user()->email.value_or(QString()) : QString(); }

CloudSync::Outcome uploadSettings(AuthManager &auth, PreferencesStore &preferences)
{
    SettingsManager settings(preferences);
    CloudSync cloud(settings, auth);
    std::optional<CloudSync::Outcome> outcome;
    cloud.saveSettingsToCloud([&outcome](CloudSync::Outcome o) { outcome = o; });
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 30000))
        return CloudSync::Outcome::failed;
    return *outcome;
}

} // namespace

// Short-lived access tokens: the client refreshes them before they expire,
// and the app and the command line go on with one session between them
// whichever of them signs in, refreshes (spending the refresh token) or signs
// out.
class TestSessionRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refreshesBeforeExpiry();
    void restoredExpiredSessionIsRefreshed();
    void refreshTakesTheSessionStoredElsewhere_data();
    void refreshTakesTheSessionStoredElsewhere();
    void commandLineSignInTakesOver_data();
    void commandLineSignInTakesOver();
    void commandLineRefreshesFirst();
    void commandLineSignOutSignsTheAppOut_data();
    void commandLineSignOutSignsTheAppOut();
    void appSessionReachesTheCommandLine();

private:
    struct Account {
        QString email;
        QString password;
        QByteArray passwordLine() const { return (password + u'\n').toUtf8(); }
    };
    // A new account, signed up from a home of its own; its name is made
    // unique, as the rows of a test share the backend.
    std::optional<Account> newAccount(const QString &name);

    LocalBackend m_backend{{QStringLiteral("--jwt-lifetime"), QStringLiteral("4")}};
    int m_accounts = 0;
};

void TestSessionRefresh::initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

std::optional<TestSessionRefresh::Account> TestSessionRefresh::newAccount(const QString &name)
{
    AccountUser user(m_backend, name + QString::number(++m_accounts));
    if (!user.signUp().ok())
        return std::nullopt;
    return Account{user.email, user.password};
}

void TestSessionRefresh::refreshesBeforeExpiry()
{
    AccountUser user(m_backend, QStringLiteral("nia"));
    QVERIFY(user.signUp().ok());
    QVERIFY(user.signIn().ok());
    const Session first = *user.auth->session();

    // The refresh arrives as a session change well before the token's four
    // seconds are over, and replaces both tokens.
    QSignalSpy changes(user.auth.get(), &AuthManager::sessionChanged);
    QVERIFY(changes.wait(6000));
    const Session second = *user.auth->session();
    QVERIFY(second.accessToken != first.accessToken);
    QVERIFY(second.refreshToken != first.refreshToken);
    QCOMPARE(second.user, first.user);
    QVERIFY(!user.auth->isGuestMode());

    // Long after the first token expired, the account still works.
    QTest::qWait(5000);
    SettingsManager settings(*user.preferences);
    CloudSync cloud(settings, *user.auth);
    std::optional<CloudSync::Outcome> outcome;
    cloud.saveSettingsToCloud([&outcome](CloudSync::Outcome o) { outcome = o; });
    QVERIFY(QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 30000));
    QCOMPARE(*outcome, CloudSync::Outcome::succeeded);
}

void TestSessionRefresh::restoredExpiredSessionIsRefreshed()
{
    AccountUser user(m_backend, QStringLiteral("oli"));
    QVERIFY(user.signUp().ok());
    QVERIFY(user.signIn().ok());
    const QString stale = user.auth->session()->accessToken;
    // Closed before its token expires, started again after.
    user.auth.reset();
    QTest::qWait(4500);
    user.restart();
    QVERIFY(QTest::qWaitFor([&] { return user.auth->session().has_value(); }, 30000));
    QVERIFY(user.auth->session()->accessToken != stale);
    QVERIFY(user.auth->session()->expiresAt > QDateTime::currentDateTimeUtc());
}

void TestSessionRefresh::refreshTakesTheSessionStoredElsewhere_data()
{
    // What another process did to the stored session after spending its
    // refresh token, and whether it did so while the refresh was under way.
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<bool>("duringRefresh");
    QTest::addColumn<bool>("keeps");

    QTest::newRow("newer session stored before the refresh") << "stored" << false << true;
    QTest::newRow("newer session stored during the refresh") << "stored" << true << true;
    QTest::newRow("session removed during the refresh") << "removed" << true << false;
    QTest::newRow("token spent, nothing stored") << "nothing" << false << false;
}

void TestSessionRefresh::refreshTakesTheSessionStoredElsewhere()
{
    QFETCH(QString, elsewhere);
    QFETCH(bool, duringRefresh);
    QFETCH(bool, keeps);

    AccountUser user(m_backend, QStringLiteral("fay") + QString::number(++m_accounts));
    QVERIFY(user.signUp().ok());
    QVERIFY(user.signIn().ok());
    const QString key = user.auth->client().storageKey();
    const QString file = user.preferences->filePath();
    const Session spent = due(*user.auth->session());
    user.auth.reset();
    user.preferences->setBytes(key, stored(spent));

    // Another process refreshes the same session from a copy of the file.
    QTemporaryDir otherHome;
    PreferencesStore otherPreferences(otherHome.path() + QStringLiteral("/Tintora.conf"));
    otherPreferences.setBytes(key, stored(spent));
    BackendClient other(user.config, UserDefaultsStorage(otherPreferences));
    const Result<Session> newer = await<Session>([&](const auto &done) { other.currentSession(done); });
    QVERIFY(newer.ok());
    QVERIFY(newer.value().refreshToken != spent.refreshToken);
    const auto storeElsewhere = [&] {
        PreferencesStore preferences(file);
        if (elsewhere == u"stored")
            preferences.setBytes(key, stored(newer.value()));
        else if (elsewhere == u"removed")
            preferences.remove(key);
    };

    // The app still holds the spent session.
    if (!duringRefresh)
        storeElsewhere();
    user.restart();
    std::optional<Result<Session>> result;
    user.auth->client().currentSession([&result](const Result<Session> &r) { result = r; });
    if (duringRefresh)
        storeElsewhere();
    QVERIFY(QTest::qWaitFor([&result] { return result.has_value(); }, 30000));

    if (keeps) {
        QVERIFY(result->ok());
        QCOMPARE(result->value().refreshToken, newer.value().refreshToken);
        QCOMPARE(user.auth->client().session()->refreshToken, newer.value().refreshToken);
        QCOMPARE(storedSession(file, key)->refreshToken, newer.value().refreshToken);
    } else {
        // Refused, and the file holds nothing newer: the session is over.
        QVERIFY(!result->ok());
        QVERIFY(!user.auth->client().session());
        QVERIFY(!storedSession(file, key));
    }
}

void TestSessionRefresh::commandLineSignInTakesOver_data()
{
    QTest::addColumn<bool>("announced");
    QTest::newRow("announced to the app") << true;
    QTest::newRow("found at the app's next refresh") << false;
}

void TestSessionRefresh::commandLineSignInTakesOver()
{
    QFETCH(bool, announced);
    const auto ada = newAccount(QStringLiteral("ada"));
    const auto ben = newAccount(QStringLiteral("ben"));
    QVERIFY(ada && ben);
    AccountApp app(m_backend);
    if (announced)
        QVERIFY(app.listen());
    QVERIFY(app.signIn(ada->email, ada->password).ok());

    const TintoraRun signIn = app.tintora({QStringLiteral("account"), QStringLiteral("signin"), ben->email},
                                          ben->passwordLine());
    QCOMPARE(signIn.exitCode, 0);
    const Session commandLine = *app.stored();
    QCOMPARE(commandLine.user.email, ben->email);

    // The app goes on as ben (told, at once), and refreshes ben's session
    // rather than store ada's over it.
    if (announced)
        QCOMPARE(emailOf(app.auth), ben->email);
    else
        QTRY_COMPARE_WITH_TIMEOUT(emailOf(app.auth), ben->email, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.auth.session() && app.auth.session()->refreshToken != commandLine.refreshToken, 10000);
    QCOMPARE(emailOf(app.auth), ben->email);
    QCOMPARE(app.stored()->user, commandLine.user);
    QCOMPARE(app.stored()->refreshToken, app.auth.session()->refreshToken);
    const TintoraRun status = app.tintora({QStringLiteral("account"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 0);
    QVERIFY2(status.out.startsWith(QStringLiteral("Signed in as %1\n").arg(ben->email)), qPrintable(status.out));
}

void TestSessionRefresh::commandLineRefreshesFirst()
{
    const auto cal = newAccount(QStringLiteral("cal"));
    QVERIFY(cal);
    AccountApp app(m_backend);
    QVERIFY(app.signIn(cal->email, cal->password).ok());
    const Session first = *app.auth.session();

    // The command line finds the stored session due and refreshes it,
    // spending the refresh token the app holds.
    PreferencesStore(app.preferences.filePath()).setBytes(app.auth.client().storageKey(), stored(due(first)));
    QCOMPARE(app.tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("settings")}).exitCode, 0);
    const Session commandLine = *app.stored();
    QVERIFY(commandLine.refreshToken != first.refreshToken);

    // The app's next refresh takes the command line's session instead of
    // having the spent token refused and signing both out; then it refreshes
    // that one.
    QTRY_VERIFY_WITH_TIMEOUT(app.auth.session() && app.auth.session()->refreshToken != first.refreshToken
                                 && app.auth.session()->refreshToken != commandLine.refreshToken,
                             15000);
    QCOMPARE(app.auth.session()->user, first.user);
    QCOMPARE(app.stored()->refreshToken, app.auth.session()->refreshToken);
    QCOMPARE(uploadSettings(app.auth, app.preferences), CloudSync::Outcome::succeeded);
    QCOMPARE(app.tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("library")}).exitCode, 0);
}

void TestSessionRefresh::commandLineSignOutSignsTheAppOut_data()
{
    QTest::addColumn<bool>("announced");
    QTest::newRow("announced to the app") << true;
    QTest::newRow("found at the app's next refresh") << false;
}

void TestSessionRefresh::commandLineSignOutSignsTheAppOut()
{
    QFETCH(bool, announced);
    const auto dan = newAccount(QStringLiteral("dan"));
    QVERIFY(dan);
    AccountApp app(m_backend);
    if (announced)
        QVERIFY(app.listen());
    QVERIFY(app.signIn(dan->email, dan->password).ok());

    const TintoraRun signOut = app.tintora({QStringLiteral("account"), QStringLiteral("signout")});
    QCOMPARE(signOut.exitCode, 0);
    QVERIFY(!app.stored());
    // Told, the app signs out at once; else before its next request.
    if (announced)
        QVERIFY(!app.auth.session() && !app.auth.user());
    else
        QTRY_VERIFY_WITH_TIMEOUT(!app.auth.session() && !app.auth.user(), 10000);
    // Nothing more goes out in the account's name, and nothing is stored back.
    QCOMPARE(uploadSettings(app.auth, app.preferences), CloudSync::Outcome::notSignedIn);
    QVERIFY(!app.stored());
    QCOMPARE(app.tintora({QStringLiteral("account"), QStringLiteral("status")}).exitCode, 1);
}

void TestSessionRefresh::appSessionReachesTheCommandLine()
{
    const auto eve = newAccount(QStringLiteral("eve"));
    QVERIFY(eve);
    AccountApp app(m_backend);
    QVERIFY(app.listen());
    QSignalSpy sessions(&app.auth, &AuthManager::sessionChanged);
    QSignalSpy users(&app.auth, &AuthManager::userChanged);

    // The app's own writes of the session are not taken back in as changes.
    QVERIFY(app.signIn(eve->email, eve->password).ok());
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(users.size(), 1);
    TintoraRun status = app.tintora({QStringLiteral("account"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 0);
    QVERIFY2(status.out.startsWith(QStringLiteral("Signed in as %1\n").arg(eve->email)), qPrintable(status.out));

    // The command line goes on with the session the app refreshed.
    const QString first = app.auth.session()->refreshToken;
    QTRY_VERIFY_WITH_TIMEOUT(app.auth.session() && app.auth.session()->refreshToken != first, 10000);
    QCOMPARE(users.size(), 1);
    QCOMPARE(app.tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("settings")}).exitCode, 0);
    QVERIFY(app.auth.session());

    QVERIFY(await<Done>([&app](const auto &done) { app.auth.signOut(QStringLiteral("manual"), done); }).ok());
    status = app.tintora({QStringLiteral("account"), QStringLiteral("status")});
    QCOMPARE(status.exitCode, 1);
    QCOMPARE(status.out, QStringLiteral("Not signed in: working as a guest.\n"));
}

QTEST_GUILESS_MAIN(TestSessionRefresh)
#include "tst_sessionrefresh.moc"
