/*
 * Runs the command-line program as a child process and checks its exit codes and the exact text on
 * standard output and error. XDG_CONFIG_HOME points at a temporary config, and the local backend's
 * URL and key are passed in the environment. The assertions fix three exit codes: 0 for success, 1
 * for a refused or failed operation and 2 for a usage error. Passwords go in on standard input
 * with a trailing newline. The tests that call tintora share m_config, so account state left by
 * one test carries into the next. pushRefusesWhatCouldNotBeRead uses two TempConfigs of its own as
 * two computers.
 */
#include "localbackend.h"
#include "platform/keycombination.h"
#include "platform/preferencesstore.h"
#include "settings/settingsmanager.h"
#include "support/tempconfig.h"
#include "support/tintoraprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using Run = TintoraRun;

// The account and cloud commands of tintora against a real local backend.
class TestCliAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeAccountFlow();
    void pushRefusesWhatCouldNotBeRead_data();
    void pushRefusesWhatCouldNotBeRead();
    void unconfiguredService();
    void usage();

private:
    Run tintora(const QStringList &arguments, const QByteArray &input = {}, bool configured = true);
    // The same with the preferences of another computer.
    Run tintoraWith(const TempConfig &config, const QStringList &arguments, const QByteArray &input = {},
                    bool configured = true);

    LocalBackend m_backend;
    TempConfig m_config;
};

void TestCliAccount::initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

Run TestCliAccount::tintora(const QStringList &arguments, const QByteArray &input, bool configured)
{
    // Every call without an explicit config shares m_config.
    return tintoraWith(m_config, arguments, input, configured);
}

Run TestCliAccount::tintoraWith(const TempConfig &config, const QStringList &arguments, const QByteArray &input,
                                bool configured)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // When not configured, the variables are set to empty strings rather than removed, so values
    // from the surrounding environment cannot reach the child.
    environment.insert(QStringLiteral("TINTORA_BACKEND_URL"), configured ? m_backend.url().toString() : QString());
    environment.insert(QStringLiteral("TINTORA_BACKEND_KEY"),
                       configured ? QString::fromUtf8(m_backend.anonKey()) : QString());
    return runTintora(arguments, input, environment);
}

void TestCliAccount::wholeAccountFlow()
{
    const QString email = QStringLiteral("cli@example.com");
    Run run = tintora({QStringLiteral("account"), QStringLiteral("signup"), email}, "secret12\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Created the account cli@example.com.\n")));

    // The backend's refusal text is passed through after the sign-up failure prefix.
    run = tintora({QStringLiteral("account"), QStringLiteral("signup"), email}, "secret12\n");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("tintora: sign-up failed: User already registered\n"));

    // Signing out first makes the guest checks below hold whether or not sign-up left a session.
    run = tintora({QStringLiteral("account"), QStringLiteral("signout")});
    QCOMPARE(run.exitCode, 0);
    run = tintora({QStringLiteral("account"), QStringLiteral("status")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QStringLiteral("Not signed in: working as a guest.\n"));
    run = tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("library")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.startsWith(QStringLiteral("tintora: not signed in")));

    run = tintora({QStringLiteral("account"), QStringLiteral("signin"), email}, "wrong-password\n");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("tintora: Invalid email or password. Please try again.\n"));

    run = tintora({QStringLiteral("account"), QStringLiteral("signin"), email}, "secret12\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Signed in as cli@example.com.\n"));
    QVERIFY2(!run.err.contains(QStringLiteral("Token")), "tokens stay out of the output");

    run = tintora({QStringLiteral("account"), QStringLiteral("status")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.trimmed().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Signed in as cli@example.com"));
    QVERIFY(lines[1].startsWith(QStringLiteral("User id ")) && lines[1].size() == 8 + 36);

    // Before any push the account has no settings, which pull reports as a failure.
    run = tintora({QStringLiteral("cloud"), QStringLiteral("pull"), QStringLiteral("settings")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("tintora: the account holds no settings yet\n"));
    run = tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("settings")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Uploaded the settings.\n"));
    run = tintora({QStringLiteral("cloud"), QStringLiteral("push"), QStringLiteral("library")});
    QCOMPARE(run.exitCode, 0);
    run = tintora({QStringLiteral("cloud"), QStringLiteral("pull"), QStringLiteral("library")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Downloaded the library.\n"));
    run = tintora({QStringLiteral("cloud"), QStringLiteral("pull"), QStringLiteral("settings")});
    QCOMPARE(run.exitCode, 0);

    run = tintora({QStringLiteral("account"), QStringLiteral("signout")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Signed out.\n"));
    QCOMPARE(tintora({QStringLiteral("account"), QStringLiteral("status")}).exitCode, 1);
}

void TestCliAccount::pushRefusesWhatCouldNotBeRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("key");
    // What the account holds of it, as another computer downloads it.
    QTest::addColumn<QString>("kept");

    QTest::newRow("My Palette") << "settings"
                                << "MyPaletteColors"
                                << "ABCDEF";
    QTest::newRow("a shortcut") << "settings"
                                << "Shortcut_slot1"
                                << "Ctrl+Alt+1";
    QTest::newRow("the library") << "library"
                                 << "PaletteLibrary"
                                 << "Kept";
}

void TestCliAccount::pushRefusesWhatCouldNotBeRead()
{
    QFETCH(QString, what);
    QFETCH(QString, key);
    QFETCH(QString, kept);
    // Reads one value back from a config's preferences through a settings manager. For the palette
    // key it reads the first My Palette hex, for the library key the first library name, and for
    // any other key the slot1 shortcut's display text.
    const auto stored = [&key](const TempConfig &config) {
        PreferencesStore preferences(config.preferencesFile());
        SettingsManager settings(preferences);
        if (key == SettingsManager::myPaletteKey)
            return settings.myPalette().value(0).hex.value_or(QString());
        if (key == SettingsManager::libraryKey)
            return settings.libraryPalettes().value(0).name;
        return settings.shortcuts().displayText(QStringLiteral("slot1"));
    };
    const QString email = key.toLower().remove(u'_') + QStringLiteral("@example.com");
    TempConfig here;
    TempConfig there;
    // Signed up here, then signed in on both configs, so each config holds its own session.
    QCOMPARE(tintoraWith(here, {QStringLiteral("account"), QStringLiteral("signup"), email}, "secret12\n").exitCode, 0);
    for (const TempConfig *computer : {&here, &there}) {
        QCOMPARE(
            tintoraWith(*computer, {QStringLiteral("account"), QStringLiteral("signin"), email}, "secret12\n").exitCode,
            0);
    }
    {
        // Scoped so that this process's store and manager are gone before the child process works
        // on the same file.
        PreferencesStore preferences(here.preferencesFile());
        SettingsManager settings(preferences);
        settings.saveMyPaletteColor(0, QStringLiteral("ABCDEF"));
        settings.addToLibrary(QStringLiteral("Kept"), Palettes::defaultMyPalette());
        settings.shortcuts().setCombination(QStringLiteral("slot1"),
                                            KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+1")));
    }
    const QStringList push{QStringLiteral("cloud"), QStringLiteral("push"), what};
    // The first push succeeds with readable values and puts the kept values in the account.
    QCOMPARE(tintoraWith(here, push).exitCode, 0);

    // The value here turns into one this version cannot read.
    PreferencesStore(here.preferencesFile()).setString(key, QStringLiteral("garbage"));
    Run run = tintoraWith(here, push);
    QCOMPARE(run.exitCode, 1);
    // After the diagnostic line of the settings store, if any.
    const QString refusal = QStringLiteral("tintora: not uploaded: %1 could not be read here, and an upload would "
                                           "replace the account's value with a default. Run it again with --force "
                                           "to upload anyway.\n")
                                .arg(key);
    // On failure, the whole of standard error is shown.
    QVERIFY2(run.err.endsWith(refusal), qPrintable(run.err));
    // Pulling on the other config still yields the kept value, so the refused push left the
    // account untouched.
    QCOMPARE(tintoraWith(there, {QStringLiteral("cloud"), QStringLiteral("pull"), what}).exitCode, 0);
    QCOMPARE(stored(there), kept);

    // --force skips the refusal and uploads whatever the settings now hold.
    run = tintoraWith(here, push + QStringList{QStringLiteral("--force")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Uploaded the %1.\n").arg(what));
}

void TestCliAccount::unconfiguredService()
{
    const Run run = tintora({QStringLiteral("account"), QStringLiteral("signin"), QStringLiteral("x@example.com")},
                            "secret12\n", false);
    // Exit 1, not 2: the command is well formed, and the empty service settings only surface when
    // it runs.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("No account service is configured")));
    // The configuration message may come before this generic final line.
    QVERIFY(run.err.endsWith(QStringLiteral("tintora: Something went wrong. Please try again.\n")));
}

void TestCliAccount::usage()
{
    for (const QStringList &arguments :
         {QStringList{"account"}, QStringList{"account", "signin"}, QStringList{"account", "status", "extra"},
          QStringList{"cloud", "push"}, QStringList{"cloud", "sync", "library"}}) {
        const Run run = tintora(arguments);
        QCOMPARE(run.exitCode, 2);
        // Each usage error prints exactly one line on standard error.
        QCOMPARE(run.err.count(u'\n'), 1);
    }
    // No password on standard input.
    const Run run = tintora({QStringLiteral("account"), QStringLiteral("signin"), QStringLiteral("x@example.com")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("tintora: account signin: no password given\n"));
}

QTEST_GUILESS_MAIN(TestCliAccount)
#include "tst_cliaccount.moc"
