/*
 * Runs the tintora command line as a child process against a local backend started once for the
 * whole test. Each run gets its own config directory through XDG_CONFIG_HOME, plus the backend's
 * address and key through the environment. An account is prepared from one config, "there": it
 * signs up, changes settings and the library in-process, then pushes both. A second config,
 * "here", signs in and pulls. One test checks that the pulled values reach an in-process
 * SettingsManager and the file; the other pulls under a file size limit and checks that the pull
 * fails and leaves the file as it was.
 */
#include "localbackend.h"
#include "platform/preferencesstore.h"
#include "platform/singleinstance.h"
#include "settings/settingsmanager.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/tempconfig.h"
#include "support/tintoraprocess.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using Run = TintoraRun;

// What `tintora cloud pull` downloads reaches a running app whole, and a pull
// that cannot be saved fails; against a real local backend.
class TestCliCloudPull : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runningAppTakesInThePull_data();
    void runningAppTakesInThePull();
    void pullThatCannotBeSavedFails();

private:
    // Runs tintora with the given config directory and this test's backend, feeding input on
    // standard input, and returns the finished run.
    Run tintora(const TempConfig &config, const QStringList &arguments, const QByteArray &input = {});
    // Signs up from `there` and uploads settings and library made there.
    void prepareAccount(const TempConfig &there, const QString &email);

    // Started once in initTestCase and shared by every test, so each test signs up its own email
    // address.
    LocalBackend m_backend;
    // Lives as long as the test object, so the socket directory named in XDG_RUNTIME_DIR stays in
    // place for every run.
    QTemporaryDir m_runtime;
};

void TestCliCloudPull::initTestCase()
{
    // A failure here in initTestCase stops Qt Test from running any of the test functions.
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    // The running app's socket, which the command line finds through it.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

Run TestCliCloudPull::tintora(const TempConfig &config, const QStringList &arguments, const QByteArray &input)
{
    // Starts from the current process environment, so the XDG_RUNTIME_DIR set in initTestCase
    // reaches every child run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("TINTORA_BACKEND_URL"), m_backend.url().toString());
    environment.insert(QStringLiteral("TINTORA_BACKEND_KEY"), QString::fromUtf8(m_backend.anonKey()));
    return runTintora(arguments, input, environment);
}

void TestCliCloudPull::prepareAccount(const TempConfig &there, const QString &email)
{
    // The password goes in on standard input with its newline. A failing QCOMPARE here returns
    // only from this helper, which is why callers check QTest::currentTestFailed afterwards.
    QCOMPARE(tintora(there, {QStringLiteral("account"), QStringLiteral("signup"), email}, "secret12\n").exitCode, 0);
    {
        // The store and settings exist only in this block, which ends before the pushes read the
        // same config.
        const LogCapture quiet;
        PreferencesStore preferences(there.preferencesFile());
        SettingsManager settings(preferences);
        settings.saveAppTheme(AppTheme::midnightMoon);
        settings.saveSlotFormat(2, CopyFormat::opengl);
        settings.setIsAlwaysOnTop(true);
        settings.setWindowOpacity(0.6);
        settings.saveTrayIconStyle(TrayIconStyle::icon);
        settings.saveMyPaletteColor(0, QStringLiteral("ABCDEF"));
        // A single library palette, so the pulled library must hold exactly one entry.
        settings.addToLibrary(QStringLiteral("From there"), Palettes::defaultMyPalette());
    }
    // Settings and library are pushed in two separate runs, and each must exit with 0.
    for (const char *what : {"settings", "library"})
        QCOMPARE(tintora(there, {QStringLiteral("cloud"), QStringLiteral("push"), QString::fromLatin1(what)}).exitCode,
                 0);
}

void TestCliCloudPull::runningAppTakesInThePull_data()
{
    QTest::addColumn<bool>("listening");

    QTest::newRow("announced to the app") << true;
    // The app's own next write takes the pull in.
    QTest::newRow("no running-app socket") << false;
}

void TestCliCloudPull::runningAppTakesInThePull()
{
    QFETCH(bool, listening);
    // One address per data row, because the backend and its accounts outlive each row.
    const QString email = QStringLiteral("pull-%1@example.com").arg(listening ? "heard" : "unheard");
    TempConfig there;
    TempConfig here;
    prepareAccount(there, email);
    // prepareAccount cannot end this function itself, so a failure there is acted on here.
    if (QTest::currentTestFailed())
        return;
    // Signing in from "here" leaves that config with the account's session, which the pulls below
    // use.
    QCOMPARE(tintora(here, {QStringLiteral("account"), QStringLiteral("signin"), email}, "secret12\n").exitCode, 0);

    const LogCapture quiet;
    PreferencesStore preferences(here.preferencesFile());
    // Stands for the running app: built before the pulls, so it holds the values read before them.
    SettingsManager app(preferences);
    // Left empty in the row without a socket, so no SingleInstance listens there.
    std::optional<SingleInstance> instance;
    if (listening) {
        instance.emplace();
        QVERIFY(instance->listen());
        // The command line's notice over the socket makes the app reread its preferences file.
        connect(&*instance, &SingleInstance::preferencesChanged, &app, &SettingsManager::reload);
    }
    for (const char *what : {"settings", "library"}) {
        const Run run = tintora(here, {QStringLiteral("cloud"), QStringLiteral("pull"), QString::fromLatin1(what)});
        QCOMPARE(run.exitCode, 0);
    }
    // The app's own write after the pulls. It must keep the pulled values rather than write back
    // the ones it held before, and the autoCopyHex checks below show that the write itself landed
    // too.
    app.setAutoCopyHex(true);

    // In the app, and as the next start reads the file.
    PreferencesStore file(here.preferencesFile());
    // Read fresh from the file, as a later start of the app would read it.
    const SettingsManager next(file);
    // The cast gives the initializer list a single element type for both managers.
    for (const SettingsManager *settings : {static_cast<const SettingsManager *>(&app), &next}) {
        QCOMPARE(settings->appTheme(), AppTheme::midnightMoon);
        QCOMPARE(settings->slotFormat(2), CopyFormat::opengl);
        QVERIFY(settings->isAlwaysOnTop());
        QCOMPARE(settings->windowOpacity(), 0.6);
        QCOMPARE(settings->trayIconStyle(), TrayIconStyle::icon);
        QVERIFY(settings->autoCopyHex());
        QCOMPARE(settings->myPalette().at(0).hex, QStringLiteral("ABCDEF"));
        QCOMPARE(settings->libraryPalettes().size(), 1);
        QCOMPARE(settings->libraryPalettes().at(0).name, QStringLiteral("From there"));
    }
}

void TestCliCloudPull::pullThatCannotBeSavedFails()
{
    const QString email = QStringLiteral("pull-unsaved@example.com");
    TempConfig there;
    TempConfig here;
    prepareAccount(there, email);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tintora(here, {QStringLiteral("account"), QStringLiteral("signin"), email}, "secret12\n").exitCode, 0);
    // The file's bytes before any pull, or an empty array if it cannot be opened.
    const QByteArray before = [&] {
        QFile file(here.preferencesFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    for (const char *what : {"settings", "library"}) {
        const Run run = [&] {
            // Held only inside this lambda, so the limit covers just the one pull and not the
            // reads that follow.
            const FileSizeLimit diskFull;
            return tintora(here, {QStringLiteral("cloud"), QStringLiteral("pull"), QString::fromLatin1(what)});
        }();
        // A failed save gives exit code 1, nothing on standard output, and exactly one line on
        // standard error. Only the line's start, which names the file, is compared, because the
        // system's reason follows it.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count(u'\n'), 1);
        const QString message =
            QStringLiteral("tintora: the change was not saved: could not write %1: ").arg(here.preferencesFile());
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    }
    QFile file(here.preferencesFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failed pulls left no partial write behind.
    QCOMPARE(file.readAll(), before);
}

QTEST_GUILESS_MAIN(TestCliCloudPull)
#include "tst_clicloudpull.moc"
