/*
 * Tests sign-up, sign-in, session restore, sign-out and the cloud copy of the library and settings
 * against a local backend. The backend is started once in initTestCase and shared by every test.
 * It keeps its accounts and rows between tests, so each test uses its own user names, and so its
 * own e-mail addresses, except where a clash is the point. Most tests build a SignedIn through
 * signedInUser, drive CloudSync through transfer, which turns its callback into a return value,
 * and inspect stored rows directly with rawRows. LogCapture checks that each operation logs
 * exactly the expected lines.
 */
#include "account/cloudsync.h"
#include "accountfixture.h"
#include "settings/settingsmanager.h"
#include "support/logcapture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The account and its cloud copy against a real local backend.
class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    // A failure here stops the whole run, since no other test can reach the backend.
    void initTestCase();
    void signUpSignInRestartSignOut();
    void signUpRefusals();
    void wrongPasswordAndMissingField();
    void libraryThenSettingsUpload();
    void downloadsReplaceLocalData();
    void nullColumns();
    void undecodableRowChangesNothing();
    void transfersWhileSignedOutDoNothing();
    void usersCannotTouchEachOthersRows();

private:
    // A signed-in user with a settings store of their own.
    struct SignedIn {
        // Declared in this order so that destruction runs cloud, then settings, then user: each
        // member is torn down before the objects it was built over.
        std::unique_ptr<AccountUser> user;
        std::unique_ptr<SettingsManager> settings;
        std::unique_ptr<CloudSync> cloud;
    };
    SignedIn signedInUser(const QString &name);
    QJsonArray rawRows(AccountUser &user);
    CloudSync::Outcome transfer(CloudSync &cloud, void (CloudSync::*operation)(const CloudSync::Callback &));

    LocalBackend m_backend;
    TempConfig m_config; // keeps the autostart entry of imported settings out of the real home
};

void TestAccount::initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

TestAccount::SignedIn TestAccount::signedInUser(const QString &name)
{
    SignedIn result{std::make_unique<AccountUser>(m_backend, name), nullptr, nullptr};
    // Uses qFatal rather than QVERIFY because QVERIFY can only return from functions returning
    // void. A user who cannot sign in aborts the whole run.
    if (!result.user->signUp().ok() || !result.user->signIn().ok())
        qFatal("cannot sign in %s", qPrintable(name));
    result.settings = std::make_unique<SettingsManager>(*result.user->preferences);
    result.cloud = std::make_unique<CloudSync>(*result.settings, *result.user->auth);
    return result;
}

QJsonArray TestAccount::rawRows(AccountUser &user)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("*"));
    const Result<QByteArray> answer = await<QByteArray>(
        [&](const auto &done) { user.auth->client().select(QStringLiteral("user_settings"), query, done); });
    // A failed request yields an empty array, so it reads the same as a user with no rows.
    return answer.ok() ? QJsonDocument::fromJson(answer.value()).array() : QJsonArray();
}

CloudSync::Outcome TestAccount::transfer(CloudSync &cloud, void (CloudSync::*operation)(const CloudSync::Callback &))
{
    std::optional<CloudSync::Outcome> outcome;
    (cloud.*operation)([&outcome](CloudSync::Outcome o) { outcome = o; });
    // Waits up to 60 seconds while the event loop runs. A timeout is reported as failed, so a hang
    // shows up as an outcome mismatch rather than a stuck test.
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 60000))
        return CloudSync::Outcome::failed;
    return *outcome;
}

void TestAccount::signUpSignInRestartSignOut()
{
    AccountUser user(m_backend, QStringLiteral("ada"));
    QVERIFY(user.auth->isGuestMode());
    QVERIFY(user.signUp().ok());

    // Set before signing in so the test can check that a successful sign-in clears it.
    user.auth->setShouldShowLogin(true);
    // Created after sign-up so the capture holds only what sign-in logs: one line with the first
    // ten characters of the access token, followed by an ellipsis.
    LogCapture log;
    const Result<Done> signIn = user.signIn();
    QVERIFY2(signIn.ok(), qPrintable(signIn.ok() ? QString() : signIn.error().description));
    QVERIFY(!user.auth->isGuestMode());
    QVERIFY(!user.auth->shouldShowLogin());
    QVERIFY(!user.auth->errorMessage());
    QVERIFY(user.auth->session());
    QCOMPARE(user.auth->user()->email, std::optional<QString>(user.email));
    const QString token = user.auth->session()->accessToken;
    QCOMPARE(log.lines(),
             QStringList{QStringLiteral("AuthManager: login-session successful response. Token: ") + token.left(10)
                         + QStringLiteral("...")});

    // The session is kept in a private preferences file...
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other permission bits may be set on the preferences file that holds the session.
    QCOMPARE(QFile::permissions(user.preferences->filePath()) & others, QFileDevice::Permissions());
    // ...and restored by the next start, which still counts as guest mode.
    const QUuid id = user.auth->user()->id;
    user.restart();
    // The restored session arrives asynchronously after the new manager is built, hence the wait
    // of up to 30 seconds.
    QVERIFY(QTest::qWaitFor([&] { return user.auth->session().has_value(); }, 30000));
    QCOMPARE(user.auth->user()->id, id);
    QVERIFY(user.auth->isGuestMode());

    log.clear();
    const Result<Done> signOut = await<Done>(
        [&](const auto &done) { user.auth->signOut(QStringLiteral("manual"), done); });
    QVERIFY(signOut.ok());
    QCOMPARE(log.lines(), QStringList{QStringLiteral("AuthManager: Signing out. Reason: manual")});
    QVERIFY(user.auth->isGuestMode());
    QVERIFY(!user.auth->session());
    QVERIFY(!user.auth->user());
    // Signing out removes the stored session from the preferences file, not only from memory.
    QVERIFY(!user.preferences->contains(user.auth->client().storageKey()));

    // Nothing comes back after a restart, and the old refresh token is dead.
    user.restart();
    // Gives the new manager time to attempt a restore; the session must still be empty afterwards.
    QTest::qWait(200);
    QVERIFY(!user.auth->session());
}

void TestAccount::signUpRefusals()
{
    AccountUser user(m_backend, QStringLiteral("bob"));
    QVERIFY(user.signUp().ok());
    // The same name gives the same e-mail but a separate preferences directory, so only the
    // backend sees the duplicate and answers 422.
    AccountUser twin(m_backend, QStringLiteral("bob"));
    const Result<Done> duplicate = twin.signUp();
    QVERIFY(!duplicate.ok());
    QCOMPARE(duplicate.error().status, 422);
    // A refused sign-up leaves errorMessage empty, unlike the refused sign-ins below.
    QVERIFY(!twin.auth->errorMessage());

    AccountUser weak(m_backend, QStringLiteral("cy"));
    // Five characters, which the backend also refuses with 422.
    weak.password = QStringLiteral("12345");
    const Result<Done> tooShort = weak.signUp();
    QVERIFY(!tooShort.ok());
    QCOMPARE(tooShort.error().status, 422);
}

void TestAccount::wrongPasswordAndMissingField()
{
    AccountUser user(m_backend, QStringLiteral("dee"));
    QVERIFY(user.signUp().ok());
    user.password = QStringLiteral("not-the-password");
    QVERIFY(!user.signIn().ok());
    // A wrong password shows the fixed invalid-credentials text.
    QCOMPARE(user.auth->errorMessage(),
             std::optional<QString>(QStringLiteral("Invalid email or password. Please try again.")));

    // An empty password is refused by the function with 400 and its "error".
    user.password.clear();
    QVERIFY(!user.signIn().ok());
    QVERIFY(user.auth->errorMessage());
    QVERIFY(!user.auth->errorMessage()->isEmpty());
    // For the empty password, the test requires some message other than the generic
    // invalid-request text, whatever exact words the backend sends.
    QVERIFY(*user.auth->errorMessage() != QStringLiteral("Invalid request. Please check your information."));
    QVERIFY(user.auth->isGuestMode());
}

void TestAccount::libraryThenSettingsUpload()
{
    SignedIn ed = signedInUser(QStringLiteral("ed"));
    ed.settings->addToLibrary(QStringLiteral("Sea"), ed.settings->myPalette());
    QCOMPARE(transfer(*ed.cloud, &CloudSync::saveLibraryToCloud), CloudSync::Outcome::succeeded);

    QJsonArray rows = rawRows(*ed.user);
    QCOMPARE(rows.size(), 1);
    QJsonObject row = rows.first().toObject();
    // The row's id is upper-cased before comparing, so the check does not depend on the case in
    // which the backend returns the uuid.
    QCOMPARE(row[QStringLiteral("id")].toString().toUpper(), Palettes::uuidText(ed.user->auth->user()->id));
    QCOMPARE(row[QStringLiteral("palette_library")].toArray().size(), 1);
    // A library-only upload leaves app_configuration null.
    QVERIFY(row[QStringLiteral("app_configuration")].isNull());

    ed.settings->saveAppTheme(AppTheme::matchaLatte);
    LogCapture log;
    QCOMPARE(transfer(*ed.cloud, &CloudSync::saveSettingsToCloud), CloudSync::Outcome::succeeded);
    QVERIFY(log.contains(QStringLiteral("Settings saved to cloud successfully")));
    row = rawRows(*ed.user).first().toObject();
    // The settings upload leaves the library column as it was.
    QCOMPARE(row[QStringLiteral("palette_library")].toArray().size(), 1);
    QCOMPARE(row[QStringLiteral("app_configuration")][QStringLiteral("appTheme")].toString(),
             QStringLiteral("matchaLatte"));
}

void TestAccount::downloadsReplaceLocalData()
{
    SignedIn flo = signedInUser(QStringLiteral("flo"));
    flo.settings->saveMyPaletteColor(0, QStringLiteral("112233"));
    flo.settings->addToLibrary(QStringLiteral("Kept in the cloud"), flo.settings->myPalette());
    flo.settings->saveSlotFormat(2, CopyFormat::cmyk);
    flo.settings->saveSlotFormat(3, CopyFormat::oklch);
    flo.settings->setShowAPCAContrast(true);
    QCOMPARE(transfer(*flo.cloud, &CloudSync::saveLibraryToCloud), CloudSync::Outcome::succeeded);
    QCOMPARE(transfer(*flo.cloud, &CloudSync::saveSettingsToCloud), CloudSync::Outcome::succeeded);
    // A snapshot of the library as uploaded, to compare against after the download.
    const QList<LibraryPalette> uploaded = flo.settings->libraryPalettes();

    // Local changes after the upload are replaced, not merged.
    flo.settings->addToLibrary(QStringLiteral("Only here"), {});
    flo.settings->saveSlotFormat(2, CopyFormat::hsl);
    flo.settings->saveSlotFormat(3, CopyFormat::hex);
    flo.settings->setShowAPCAContrast(false);
    flo.settings->saveMyPaletteColor(0, std::nullopt);
    LogCapture log;
    // The capture starts just before the loads, so exactly the two success lines below are
    // expected.
    QCOMPARE(transfer(*flo.cloud, &CloudSync::loadLibraryFromCloud), CloudSync::Outcome::succeeded);
    QCOMPARE(flo.settings->libraryPalettes(), uploaded);
    QCOMPARE(transfer(*flo.cloud, &CloudSync::loadSettingsFromCloud), CloudSync::Outcome::succeeded);
    QCOMPARE(flo.settings->slot2Format(), CopyFormat::cmyk);
    QCOMPARE(flo.settings->slot3Format(), CopyFormat::oklch);
    QVERIFY(flo.settings->showAPCAContrast());
    QCOMPARE(flo.settings->myPalette()[0].hex, std::optional<QString>(QStringLiteral("112233")));
    QCOMPARE(log.lines(),
             (QStringList{QStringLiteral("Library loaded from cloud successfully"),
                          QStringLiteral("Settings loaded from cloud successfully")}));

    // Both reached the preferences file, as the next start reads them.
    SettingsManager reread(*flo.user->preferences);
    QCOMPARE(reread.libraryPalettes(), uploaded);
    QCOMPARE(reread.slot2Format(), CopyFormat::cmyk);
    QCOMPARE(reread.slot3Format(), CopyFormat::oklch);
    QVERIFY(reread.showAPCAContrast());
}

void TestAccount::nullColumns()
{
    // Settings only: the library column stays null, and loading it empties
    // the local library.
    SignedIn gus = signedInUser(QStringLiteral("gus"));
    QCOMPARE(transfer(*gus.cloud, &CloudSync::saveSettingsToCloud), CloudSync::Outcome::succeeded);
    gus.settings->addToLibrary(QStringLiteral("Local"), gus.settings->myPalette());
    QCOMPARE(transfer(*gus.cloud, &CloudSync::loadLibraryFromCloud), CloudSync::Outcome::succeeded);
    // A null library column is loaded as an empty library: the load succeeds and the local palette
    // is dropped.
    QVERIFY(gus.settings->libraryPalettes().isEmpty());

    // Library only: loading settings from the null column changes nothing.
    SignedIn hal = signedInUser(QStringLiteral("hal"));
    QCOMPARE(transfer(*hal.cloud, &CloudSync::saveLibraryToCloud), CloudSync::Outcome::succeeded);
    hal.settings->saveAppTheme(AppTheme::peachFuzz);
    LogCapture log;
    // A null settings column counts as nothing stored, unlike the null library column above.
    QCOMPARE(transfer(*hal.cloud, &CloudSync::loadSettingsFromCloud), CloudSync::Outcome::nothingStored);
    QCOMPARE(hal.settings->appTheme(), AppTheme::peachFuzz);
    QVERIFY(log.lines().isEmpty());

    // No row at all: nothing happens, nothing is logged.
    SignedIn ivy = signedInUser(QStringLiteral("ivy"));
    ivy.settings->addToLibrary(QStringLiteral("Mine"), {});
    // The capture has been running since before ivy signed in, so it is cleared to check only the
    // load.
    log.clear();
    QCOMPARE(transfer(*ivy.cloud, &CloudSync::loadLibraryFromCloud), CloudSync::Outcome::nothingStored);
    QCOMPARE(ivy.settings->libraryPalettes().size(), 1);
    QVERIFY(log.lines().isEmpty());
}

void TestAccount::undecodableRowChangesNothing()
{
    SignedIn jo = signedInUser(QStringLiteral("jo"));
    const QJsonObject bad{
        {QStringLiteral("id"), Palettes::uuidText(jo.user->auth->user()->id)},
        {QStringLiteral("palette_library"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("not-a-uuid")},
                                {QStringLiteral("name"), QStringLiteral("x")},
                                {QStringLiteral("colors"), QJsonArray()}}}},
        {QStringLiteral("app_configuration"), QJsonObject{{QStringLiteral("slot1Format"), QStringLiteral("HEX")}}},
    };
    // Writes the row directly through the client, bypassing CloudSync, so that it can hold a
    // palette id that is not a uuid.
    QVERIFY(await<Done>([&](const auto &done) {
                jo.user->auth->client().upsert(QStringLiteral("user_settings"), bad, done);
            }).ok());

    jo.settings->addToLibrary(QStringLiteral("Local"), jo.settings->myPalette());
    jo.settings->saveAppTheme(AppTheme::dark);
    const QList<LibraryPalette> library = jo.settings->libraryPalettes();
    LogCapture log;
    // Both loads fail on the same row. Neither changes the local library or theme, and each logs
    // one failure line.
    QCOMPARE(transfer(*jo.cloud, &CloudSync::loadLibraryFromCloud), CloudSync::Outcome::failed);
    QCOMPARE(transfer(*jo.cloud, &CloudSync::loadSettingsFromCloud), CloudSync::Outcome::failed);
    QCOMPARE(jo.settings->libraryPalettes(), library);
    QCOMPARE(jo.settings->appTheme(), AppTheme::dark);
    QCOMPARE(log.lines().size(), 2);
    QVERIFY(log.lines()[0].startsWith(QStringLiteral("Failed to load library from cloud: ")));
    QVERIFY(log.lines()[1].startsWith(QStringLiteral("Failed to load settings from cloud: ")));
}

void TestAccount::transfersWhileSignedOutDoNothing()
{
    AccountUser guest(m_backend, QStringLiteral("kim"));
    SettingsManager settings(*guest.preferences);
    CloudSync cloud(settings, *guest.auth);
    LogCapture log;
    // kim never signs up or in, so every operation must answer notSignedIn without logging
    // anything.
    for (auto operation : {&CloudSync::saveLibraryToCloud, &CloudSync::loadLibraryFromCloud,
                           &CloudSync::saveSettingsToCloud, &CloudSync::loadSettingsFromCloud})
        QCOMPARE(transfer(cloud, operation), CloudSync::Outcome::notSignedIn);
    QVERIFY(log.lines().isEmpty());

    const Result<std::optional<CloudSettings>> fetch = await<std::optional<CloudSettings>>(
        [&](const auto &done) { guest.auth->fetchUserSettings(done); });
    // The same refusal holds one level down, where AuthManager is called directly.
    QCOMPARE(fetch.error().kind, BackendError::Kind::notSignedIn);
    const Result<Done> save = await<Done>([&](const auto &done) { guest.auth->saveUserSettingsToCloud({}, {}, done); });
    QCOMPARE(save.error().kind, BackendError::Kind::notSignedIn);
}

void TestAccount::usersCannotTouchEachOthersRows()
{
    SignedIn lea = signedInUser(QStringLiteral("lea"));
    lea.settings->addToLibrary(QStringLiteral("Lea's"), lea.settings->myPalette());
    QCOMPARE(transfer(*lea.cloud, &CloudSync::saveLibraryToCloud), CloudSync::Outcome::succeeded);

    SignedIn max = signedInUser(QStringLiteral("max"));
    // max sees no rows although lea's row exists, and fetching settings succeeds with no value
    // rather than failing.
    QVERIFY(rawRows(*max.user).isEmpty());
    const Result<std::optional<CloudSettings>> fetched = await<std::optional<CloudSettings>>(
        [&](const auto &done) { max.user->auth->fetchUserSettings(done); });
    QVERIFY(fetched.ok());
    QVERIFY(!fetched.value());

    // Writing under Lea's id is refused, and her row keeps its library.
    const QJsonObject intrusion{{QStringLiteral("id"), Palettes::uuidText(lea.user->auth->user()->id)},
                                {QStringLiteral("palette_library"), QJsonArray()}};
    const Result<Done> write = await<Done>(
        [&](const auto &done) { max.user->auth->client().upsert(QStringLiteral("user_settings"), intrusion, done); });
    QVERIFY(!write.ok());
    QCOMPARE(write.error().kind, BackendError::Kind::http);
    // Either status is accepted: the test only requires that the backend refuse the write over
    // HTTP.
    QVERIFY(write.error().status == 401 || write.error().status == 403);
    // Read as lea, whose row still holds the one palette she uploaded.
    QCOMPARE(rawRows(*lea.user).first()[QStringLiteral("palette_library")].toArray().size(), 1);
}

// Runs under a core application with no GUI.
QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
