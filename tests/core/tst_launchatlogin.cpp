/*
 * Checks that launch at login is kept as an autostart desktop entry under the current config
 * folder. setEnabled writes or removes the file, isEnabled reads it back, and setExecutable
 * chooses the program written on its Exec line. Each test makes a TempConfig to get a fresh config
 * folder. The manager is a shared instance, so cleanup resets its executable after every test.
 * Failures are checked through LogCapture, which must show a line with the expected prefix while
 * the entry on disk stays as it was.
 */
#include "platform/launchatloginmanager.h"
#include "support/files.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/tempconfig.h"

#include <QTest>

namespace {

// The entry path expected inside the given TempConfig folder.
QString entryPath(const TempConfig &config) { return config.path() + QStringLiteral("/autostart/tintora.desktop"); }

// Returns the first line that starts with Exec=, or an empty string when there is none.
QString execLine(const QString &path)
{
    const QStringList lines = QString::fromUtf8(readFile(path)).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("Exec=")))
            return line;
    }
    return {};
}

// Matches only the start of a line, because failure messages go on with details after the fixed
// prefix.
bool logged(const LogCapture &log, const QString &prefix)
{
    const QStringList lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&prefix](const QString &line) { return line.startsWith(prefix); });
}

} // namespace

class TestLaunchAtLogin : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void entryFollowsXdgConfigHomeAtEachCall();
    void enablingWritesAnEntryAndDisablingRemovesIt();
    void isEnabledReadsTheEntry_data();
    void isEnabledReadsTheEntry();
    void execQuotesTheProgram_data();
    void execQuotesTheProgram();
    void failuresAreLoggedAndLeaveTheEntry();
};

// An empty executable puts the bare program name on the Exec line, so each test starts from that
// form.
void TestLaunchAtLogin::cleanup() { LaunchAtLoginManager::shared().setExecutable(QString()); }

void TestLaunchAtLogin::entryFollowsXdgConfigHomeAtEachCall()
{
    LaunchAtLoginManager &manager = LaunchAtLoginManager::shared();
    {
        TempConfig config;
        // The path is worked out from the current config folder at each call, not kept from an
        // earlier one.
        QCOMPARE(LaunchAtLoginManager::autostartFilePath(), entryPath(config));
        manager.setEnabled(true);
        QVERIFY(QFile::exists(entryPath(config)));
    }
    TempConfig other;
    QCOMPARE(LaunchAtLoginManager::autostartFilePath(), entryPath(other));
    // isEnabled looks in the new folder, which has no entry, so the entry written in the first
    // folder no longer counts.
    QVERIFY(!manager.isEnabled());
}

void TestLaunchAtLogin::enablingWritesAnEntryAndDisablingRemovesIt()
{
    TempConfig config;
    LogCapture log;
    LaunchAtLoginManager &manager = LaunchAtLoginManager::shared();
    QVERIFY(!manager.isEnabled());

    manager.setEnabled(true);
    QVERIFY(manager.isEnabled());
    const QString entry = QString::fromUtf8(readFile(entryPath(config)));
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(entry.contains(QStringLiteral("\nType=Application\n")));
    // This test program is not tintora: the entry starts tintora from the PATH.
    QCOMPARE(execLine(entryPath(config)), QStringLiteral("Exec=tintora"));

    manager.setEnabled(false);
    QVERIFY(!manager.isEnabled());
    QVERIFY(!QFile::exists(entryPath(config)));
    // Disabling when no entry exists is not an error and logs nothing.
    manager.setEnabled(false);
    QCOMPARE(log.lines(), QStringList());
}

void TestLaunchAtLogin::isEnabledReadsTheEntry_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("plain entry") << QByteArray("[Desktop Entry]\nType=Application\nExec=tintora\n") << true;
    QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=tintora\nHidden=true\n") << false;
    QTest::newRow("not hidden") << QByteArray("[Desktop Entry]\nExec=tintora\nHidden=false\n") << true;
    // Hidden=true or X-GNOME-Autostart-enabled=false inside [Desktop Entry] counts as switched
    // off, while an entry without them counts as on.
    QTest::newRow("switched off in GNOME") << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n") << false;
    // Blanks around the key, the equals sign and the value are trimmed.
    QTest::newRow("blanks around") << QByteArray("[Desktop Entry]\n  Hidden = true  \n") << false;
    // Keys in other groups are ignored, so Hidden here leaves the entry on.
    QTest::newRow("hidden in another group")
        << QByteArray("[Desktop Entry]\nExec=tintora\n[Desktop Action New]\nHidden=true\n") << true;
}

void TestLaunchAtLogin::isEnabledReadsTheEntry()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, enabled);
    TempConfig config;
    writeFile(entryPath(config), contents);
    QCOMPARE(LaunchAtLoginManager::shared().isEnabled(), enabled);
}

void TestLaunchAtLogin::execQuotesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");

    // A path without blanks or special characters is written unquoted.
    QTest::newRow("plain path") << QStringLiteral("/usr/bin/tintora") << QStringLiteral("Exec=/usr/bin/tintora");
    QTest::newRow("blank") << QStringLiteral("/opt/My Apps/tintora") << QStringLiteral("Exec=\"/opt/My Apps/tintora\"");
    // Inside quotes ", `, $ and \ get a backslash, then every backslash of
    // the value is doubled.
    QTest::newRow("dollar") << QStringLiteral("/opt/$HOME/tintora")
                            << QStringLiteral("Exec=\"/opt/\\\\$HOME/tintora\"");
    // Trace: a\b gains a backslash inside the quotes, giving a\\b, and then each backslash is
    // doubled, giving a\\\\b, which this C++ literal writes with eight backslashes.
    QTest::newRow("backslash") << QStringLiteral("/opt/a\\b/tintora")
                               << QStringLiteral("Exec=\"/opt/a\\\\\\\\b/tintora\"");
    QTest::newRow("double quote") << QStringLiteral("/opt/\"x\"/tintora")
                                  << QStringLiteral("Exec=\"/opt/\\\\\"x\\\\\"/tintora\"");
    // A lone % would start a field code.
    QTest::newRow("percent") << QStringLiteral("/opt/100%/tintora") << QStringLiteral("Exec=/opt/100%%/tintora");
    // A percent sign is doubled inside the quotes as well as outside them.
    QTest::newRow("percent and blank") << QStringLiteral("/opt/100 %/tintora")
                                       << QStringLiteral("Exec=\"/opt/100 %%/tintora\"");
}

void TestLaunchAtLogin::execQuotesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    TempConfig config;
    LaunchAtLoginManager &manager = LaunchAtLoginManager::shared();
    manager.setExecutable(program);
    manager.setEnabled(true);
    QCOMPARE(execLine(entryPath(config)), exec);
}

void TestLaunchAtLogin::failuresAreLoggedAndLeaveTheEntry()
{
    LaunchAtLoginManager &manager = LaunchAtLoginManager::shared();
    {
        // A file where the autostart folder belongs.
        TempConfig config;
        writeFile(config.path() + QStringLiteral("/autostart"), "not a folder");
        LogCapture log;
        manager.setEnabled(true);
        // The failure shows as a log line with this prefix, and isEnabled still finds no entry.
        QVERIFY(logged(log, QStringLiteral("Failed to enable launch at login: ")));
        QVERIFY(!manager.isEnabled());
    }
    {
        // A folder where the entry belongs cannot be removed as a file.
        TempConfig config;
        // Writing a file inside turns the entry path into a non-empty folder.
        writeFile(entryPath(config) + QStringLiteral("/inside"), "x");
        LogCapture log;
        manager.setEnabled(false);
        QVERIFY(logged(log, QStringLiteral("Failed to disable launch at login: ")));
        QVERIFY(QFile::exists(entryPath(config) + QStringLiteral("/inside")));
    }
    {
        // A disk that fills up while the entry is rewritten (another path to
        // the program, say) leaves the old entry whole, not a part of the new.
        TempConfig config;
        const QByteArray old = "[Desktop Entry]\nType=Application\nName=Tintora\nExec=/opt/old/tintora\n";
        writeFile(entryPath(config), old);
        // A different executable makes the next setEnabled rewrite the existing entry.
        manager.setExecutable(QStringLiteral("/usr/bin/tintora"));
        LogCapture log;
        {
            // The limit holds only inside this scope, so the checks after it read the file without
            // the limit.
            const FileSizeLimit diskFull;
            manager.setEnabled(true);
        }
        QVERIFY(logged(log, QStringLiteral("Failed to enable launch at login: ")));
        // The entry must still match the old bytes exactly.
        QCOMPARE(readFile(entryPath(config)), old);
    }
}

QTEST_GUILESS_MAIN(TestLaunchAtLogin)
#include "tst_launchatlogin.moc"
