/*
 * Tests the tintora command line's shortcuts command (list, set, clear) and its --action option by
 * running the program as a child process. Before each test, init points it at empty temporary
 * config and runtime folders. Each test drives the child through tintora or runTintora, then reads
 * back what it wrote through storeOnDisk, which opens a fresh PreferencesStore at the default
 * path. Tests that need a running app start a SingleInstance in the same process and count its
 * signals while the child talks to it. actionToBusyInstance instead holds the instance name with a
 * bare QLocalServer that never replies.
 */
#include "platform/preferencesstore.h"
#include "platform/shortcutstore.h"
#include "platform/singleinstance.h"
#include "support/files.h"
#include "support/tintoraprocess.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Run = TintoraRun;

// The shortcut commands and --action, with their own preferences and runtime
// folder, so that no real instance or settings are touched.
class TestCliShortcuts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. Each test therefore gets new, empty folders,
    // and the old QTemporaryDir objects delete theirs as they are replaced.
    void init();

    void listsAllNames();
    void setAndClear_data();
    void setAndClear();
    void setSaysWhereTheDesktopBindsKeys_data();
    void setSaysWhereTheDesktopBindsKeys();
    void refusedChanges_data();
    void refusedChanges();
    void runningInstanceHearsOfChanges();
    void keysAnotherProgramHoldsAreMarked();
    void damagedPreferencesLoseNothing_data();
    void damagedPreferencesLoseNothing();
    void action_data();
    void action();
    void actionWithoutInstance();
    void actionToBusyInstance();
    void helpNamesTheCommands();

private:
    // Runs the child with runTintora's remaining defaults. Tests that need their own environment
    // call runTintora directly.
    Run tintora(const QStringList &arguments);
    // Each call replaces m_preferences, so the returned ShortcutStore holds a reference that the
    // next call to storeOnDisk leaves dangling. Use each result right away.
    std::unique_ptr<ShortcutStore> storeOnDisk();

    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_runtime;
    // Kept as a member only because the ShortcutStore from storeOnDisk refers to it and must not
    // outlive it.
    std::unique_ptr<PreferencesStore> m_preferences;
};

void TestCliShortcuts::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    // Set in this process so every child started later inherits it. storeOnDisk and the
    // damaged-file test then read PreferencesStore::defaultFilePath() in the same environment.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toUtf8());
    // The session the tests run in must not change what the commands say.
    qunsetenv("WAYLAND_DISPLAY");
    // Only setSaysWhereTheDesktopBindsKeys puts these back, and only in its own copy of the
    // environment.
    qunsetenv("XDG_SESSION_TYPE");
}

Run TestCliShortcuts::tintora(const QStringList &arguments) { return runTintora(arguments); }

std::unique_ptr<ShortcutStore> TestCliShortcuts::storeOnDisk()
{
    // A new store, not a reload of an old one, so nothing cached from an earlier read can hide
    // what the child wrote.
    m_preferences = std::make_unique<PreferencesStore>(PreferencesStore::defaultFilePath());
    m_preferences->reload();
    return std::make_unique<ShortcutStore>(*m_preferences);
}

void TestCliShortcuts::damagedPreferencesLoseNothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<bool>("keptAside");
    // Lines of the file that must come through the write as they stand.
    QTest::addColumn<QByteArrayList>("keptLines");

    // Raw strings keep the backslash-escaped quotes exactly as they appear in the file. This lets
    // the later line comparison match the text byte for byte.
    const QByteArray palette = R"x(MyPaletteColors="@ByteArray([{\"id\":1,\"hex\":\"#FF0000\"}])")x";
    // The modifiers 768 equal 256 | 512, the pair setAndClear expects for Ctrl+Shift+P. That is
    // why the listing should show Ctrl+Shift+P for foregroundColor.
    const QByteArray shortcut = R"x(Shortcut_foregroundColor="{\"carbonKeyCode\":35,\"carbonModifiers\":768}")x";
    // The closing "[" line makes the file unreadable as a whole. Yet the listing must still show
    // the shortcut, and the write must set a copy aside.
    QTest::newRow("stray bracket line") << "[General]\n" + palette + '\n' + shortcut + "\n[\n"
                                        << "Ctrl+Shift+P" << true << QByteArrayList{palette, shortcut};
    // A value whose stored type is not known. Its line must survive a write, but no copy is set
    // aside and no shortcut is read from it.
    const QByteArray variant = R"x(MyPaletteColors=@Variant(\0\0\0\x7f\0\0\0\x5QJunk))x";
    QTest::newRow("value of an unknown type") << "[General]\n" + variant + '\n'
                                              << "not set" << false << QByteArrayList{variant};
}

// Listing must leave the file byte-identical, while setting slot1 must rewrite it without dropping
// the kept lines. In the bracket case the untouched original must also be copied aside, and that
// copy must be named in exactly one stderr line.
void TestCliShortcuts::damagedPreferencesLoseNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, foreground);
    QFETCH(bool, keptAside);
    QFETCH(QByteArrayList, keptLines);
    const QString file = PreferencesStore::defaultFilePath();
    writeFile(file, contents);

    const Run list = tintora({QStringLiteral("shortcuts")});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.err, QString());
    // Only the first line is checked: foregroundColor, padded to the 17-character name column,
    // then either the combination or "not set".
    QCOMPARE(list.out.split(u'\n').first(), QStringLiteral("foregroundColor  ") + foreground);
    QCOMPARE(readFile(file), contents);

    const Run set = tintora(
        {QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot1"), QStringLiteral("Ctrl+Alt+K")});
    QCOMPARE(set.exitCode, 0);
    // Compared line by line, because the write may reorder or add lines around the kept ones.
    const QByteArrayList lines = readFile(file).split('\n');
    for (const QByteArray &line : keptLines)
        QVERIFY2(lines.contains(line), readFile(file).constData());
    QCOMPARE(storeOnDisk()->displayText(QStringLiteral("slot1")), QStringLiteral("Ctrl+Alt+K"));
    // The file name's suffix after "unreadable-" is not fixed, so the copy is found by wildcard.
    const QStringList aside = QFileInfo(file).dir().entryList({QStringLiteral("Tintora.conf.unreadable-*")},
                                                              QDir::Files);
    QCOMPARE(aside.size(), keptAside ? 1 : 0);
    if (keptAside) {
        QCOMPARE(readFile(QFileInfo(file).dir().filePath(aside.first())), contents);
        QCOMPARE(set.err.count(u'\n'), 1);
        QVERIFY2(set.err.contains(aside.first()), qPrintable(set.err));
    } else {
        QCOMPARE(set.err, QString());
    }
}

// The listing order is foregroundColor, backgroundColor, alwaysOnTop, slot1 to slot4, then
// myPalette1 to myPalette5. That is 12 names, so split on the trailing newline gives 13 parts,
// with slot3 at index 5 and myPalette5 at index 11. The typed "alt+F2" lists as "Alt+F2".
void TestCliShortcuts::listsAllNames()
{
    QCOMPARE(
        tintora({QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot3"), QStringLiteral("alt+F2")})
            .exitCode,
        0);
    const Run run = tintora({QStringLiteral("shortcuts")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringLiteral("foregroundColor  not set"));
    QCOMPARE(lines[5], QStringLiteral("slot3            Alt+F2"));
    QCOMPARE(lines[11], QStringLiteral("myPalette5       not set"));

    // --json goes before the command. In the JSON every one of the 12 names is present, and an
    // unset one is null rather than missing.
    const Run json = tintora({QStringLiteral("--json"), QStringLiteral("shortcuts")});
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(object.keys().size(), 12);
    QCOMPARE(object[QStringLiteral("slot3")].toString(), QStringLiteral("Alt+F2"));
    QVERIFY(object[QStringLiteral("slot1")].isNull());
}

// The typed text is normalised: letter case is folded and the modifiers take a fixed order. For
// example, "Super+Alt+Left" shows as "Alt+Super+Left". The Ctrl rows give Ctrl 256 and Shift 512,
// and a function key may stand without any modifier.
void TestCliShortcuts::setAndClear_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("carbonKeyCode");
    QTest::addColumn<int>("carbonModifiers");
    QTest::newRow("letters in any case") << "ctrl+SHIFT+p"
                                         << "Ctrl+Shift+P" << 35 << (256 | 512);
    QTest::newRow("super and alt") << "Super+Alt+Left"
                                   << "Alt+Super+Left" << 123 << (4096 | 2048);
    QTest::newRow("keypad") << "Ctrl+Num+5"
                            << "Ctrl+Num+5" << 87 << 256;
    QTest::newRow("function key alone") << "F9"
                                        << "F9" << 101 << 0;
}

// A set prints the name's single listing line and stores the code pair, checked on disk. A clear
// prints "not set" and leaves no combination behind.
void TestCliShortcuts::setAndClear()
{
    QFETCH(QString, typed);
    QFETCH(QString, display);
    QFETCH(int, carbonKeyCode);
    QFETCH(int, carbonModifiers);

    const Run set = tintora(
        {QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("backgroundColor"), typed});
    QCOMPARE(set.exitCode, 0);
    QCOMPARE(set.out, QStringLiteral("backgroundColor  %1\n").arg(display));
    QCOMPARE(storeOnDisk()->combination(QStringLiteral("backgroundColor")),
             std::optional(KeyCombination{carbonKeyCode, carbonModifiers}));

    const Run clear = tintora(
        {QStringLiteral("shortcuts"), QStringLiteral("clear"), QStringLiteral("backgroundColor")});
    QCOMPARE(clear.exitCode, 0);
    QCOMPARE(clear.out, QStringLiteral("backgroundColor  not set\n"));
    QCOMPARE(storeOnDisk()->combination(QStringLiteral("backgroundColor")), std::nullopt);
}

// The note is expected when either variable alone says Wayland. An empty value means the variable
// is left out of the child's environment.
void TestCliShortcuts::setSaysWhereTheDesktopBindsKeys_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("noted");
    QTest::newRow("no session") << ""
                                << "" << false;
    QTest::newRow("X11") << "x11"
                         << "" << false;
    QTest::newRow("Wayland") << "wayland"
                             << "wayland-1" << true;
    QTest::newRow("Wayland display only") << ""
                                          << "wayland-1" << true;
    QTest::newRow("Wayland session type only") << "wayland"
                                               << "" << true;
}

// On Wayland the keys are stored all the same, with one line saying that
// only the desktop can bind them there.
void TestCliShortcuts::setSaysWhereTheDesktopBindsKeys()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, noted);
    // Taken after init's qunsetenv, so neither variable is present unless the loop below inserts
    // it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : {std::pair{QStringLiteral("XDG_SESSION_TYPE"), sessionType},
                                      std::pair{QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay}}) {
        if (!value.isEmpty())
            environment.insert(name, value);
    }
    // The empty second argument keeps runTintora's default for it, so only the environment differs
    // from tintora().
    const Run set = runTintora(
        {QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot2"), QStringLiteral("Ctrl+Alt+2")}, {},
        environment);
    QCOMPARE(set.exitCode, 0);
    // The stored key and stdout are the same with or without the note. Only stderr differs.
    QCOMPARE(set.out, QStringLiteral("slot2            Ctrl+Alt+2\n"));
    QCOMPARE(storeOnDisk()->displayText(QStringLiteral("slot2")), QStringLiteral("Ctrl+Alt+2"));
    if (!noted) {
        QCOMPARE(set.err, QString());
        return;
    }
    QCOMPARE(set.err.count(u'\n'), 1);
    QVERIFY2(set.err.startsWith(u"tintora: note: on Wayland"), qPrintable(set.err));
    QVERIFY2(set.err.contains(u"GlobalShortcuts portal"), qPrintable(set.err));
    QVERIFY2(set.err.contains(u"'tintora --action slot2' in the desktop's keyboard settings"), qPrintable(set.err));

    // Clearing needs no word: no key is left to bind.
    const Run clear = runTintora({QStringLiteral("shortcuts"), QStringLiteral("clear"), QStringLiteral("slot2")}, {},
                                 environment);
    QCOMPARE(clear.exitCode, 0);
    QCOMPARE(clear.err, QString());
}

// Messages are checked as prefixes, so most rows name just the start. The unknown-name row spells
// out the whole line, including the full list of the 12 names. "Ctrl+Key200" has a valid form but
// names no key that can be pressed.
void TestCliShortcuts::refusedChanges_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown name")
        << QStringList{"shortcuts", "set", "pick", "Ctrl+P"}
        << "tintora: 'pick' is no shortcut name; use one of foregroundColor, backgroundColor, "
           "alwaysOnTop, slot1, slot2, slot3, slot4, myPalette1, myPalette2, myPalette3, "
           "myPalette4, myPalette5\n";
    QTest::newRow("clear unknown name") << QStringList{"shortcuts", "clear", "slot5"}
                                        << "tintora: 'slot5' is no shortcut";
    QTest::newRow("no combination") << QStringList{"shortcuts", "set", "slot1", "Ctrl+Banana"}
                                    << "tintora: 'Ctrl+Banana' is no key combination";
    QTest::newRow("modifier only") << QStringList{"shortcuts", "set", "slot1", "Ctrl+"} << "tintora: 'Ctrl+' is no key";
    QTest::newRow("unpressable code") << QStringList{"shortcuts", "set", "slot1", "Ctrl+Key200"}
                                      << "tintora: 'Ctrl+Key200' is no key";
    QTest::newRow("letter alone") << QStringList{"shortcuts", "set", "slot1", "Shift+A"}
                                  << "tintora: 'Shift+A' needs Ctrl, Alt or Super";
    QTest::newRow("missing combination") << QStringList{"shortcuts", "set", "slot1"} << "tintora: shortcuts: use";
    QTest::newRow("unknown verb") << QStringList{"shortcuts", "reset"} << "tintora: shortcuts: use";
    QTest::newRow("action unknown") << QStringList{"--action", "paint"} << "tintora: 'paint' is no shortcut name";
    QTest::newRow("action without name") << QStringList{"--action"} << "tintora: --action needs a shortcut name";
    QTest::newRow("action and command") << QStringList{"--action", "slot1", "info", "fff"}
                                        << "tintora: --action takes no command";
}

// slot1 is set to Ctrl+1 first so the last check can show that a refused command changed nothing.
// Usage errors exit with 2, while --action failures elsewhere exit with 1.
void TestCliShortcuts::refusedChanges()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QCOMPARE(
        tintora({QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot1"), QStringLiteral("Ctrl+1")})
            .exitCode,
        0);
    const Run run = tintora(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    // What was recorded before is kept.
    QCOMPARE(storeOnDisk()->displayText(QStringLiteral("slot1")), QStringLiteral("Ctrl+1"));
}

// The counts are read without QSignalSpy::wait. The test therefore needs the signal delivered by
// the time the child's run returns, one per set or clear.
void TestCliShortcuts::runningInstanceHearsOfChanges()
{
    SingleInstance instance;
    QVERIFY(instance.listen());
    QSignalSpy changed(&instance, &SingleInstance::preferencesChanged);

    QCOMPARE(tintora({QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("alwaysOnTop"),
                      QStringLiteral("Ctrl+Alt+T")})
                 .exitCode,
             0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(tintora({QStringLiteral("shortcuts"), QStringLiteral("clear"), QStringLiteral("alwaysOnTop")}).exitCode,
             0);
    QCOMPARE(changed.size(), 2);
    // Listing changes nothing.
    QCOMPARE(tintora({QStringLiteral("shortcuts")}).exitCode, 0);
    QCOMPARE(changed.size(), 2);
}

// The instance answers the child's question about held keys through the callback. Because the
// lambda captures held by reference, clearing the list later changes the answer without
// registering again.
void TestCliShortcuts::keysAnotherProgramHoldsAreMarked()
{
    // The running app found slot3's keys held by another program.
    SingleInstance instance;
    QVERIFY(instance.listen());
    QStringList held{QStringLiteral("slot3")};
    instance.setShortcutConflicts([&] { return held; });
    const Run set = tintora(
        {QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot3"), QStringLiteral("Ctrl+Alt+K")});
    // The mark follows the combination after two spaces, both in set's output and in the listing.
    QCOMPARE(set.out, QStringLiteral("slot3            Ctrl+Alt+K  (in use by another program)\n"));
    QCOMPARE(
        tintora({QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("slot4"), QStringLiteral("Ctrl+4")})
            .exitCode,
        0);

    // Index 5 is slot3 and index 6 is slot4, in the listing order; only slot3 is in held.
    QStringList lines = tintora({QStringLiteral("shortcuts")}).out.split(u'\n');
    QCOMPARE(lines[5], QStringLiteral("slot3            Ctrl+Alt+K  (in use by another program)"));
    QCOMPARE(lines[6], QStringLiteral("slot4            Ctrl+4"));

    // Once the app took them after all, they list as any others.
    held.clear();
    lines = tintora({QStringLiteral("shortcuts")}).out.split(u'\n');
    QCOMPARE(lines[5], QStringLiteral("slot3            Ctrl+Alt+K"));
}

// One name of each kind: a colour, the always-on-top switch, a slot and a palette entry.
void TestCliShortcuts::action_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"foregroundColor", "alwaysOnTop", "slot4", "myPalette1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A delivered action prints nothing at all and exits with 0. The instance's actionRequested
// carries the name as its first argument.
void TestCliShortcuts::action()
{
    QFETCH(QString, name);
    SingleInstance instance;
    QVERIFY(instance.listen());
    QSignalSpy actions(&instance, &SingleInstance::actionRequested);
    const Run run = tintora({QStringLiteral("--action"), name});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out + run.err, QString());
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first().first().toString(), name);
}

// With no server under the instance name, the child fails with exit code 1 and asks the user to
// start the app.
void TestCliShortcuts::actionWithoutInstance()
{
    const Run run = tintora({QStringLiteral("--action"), QStringLiteral("slot1")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("tintora: no running Tintora to ask; start it first\n"));
}

// An instance that holds the name but does not answer (its event loop is held
// up) still runs: the command line must not send the user to start another.
void TestCliShortcuts::actionToBusyInstance()
{
    // It listens under the same name SingleInstance uses but has no code to read or reply. The
    // child therefore connects and then gets no answer.
    QLocalServer busy;
    QVERIFY(busy.listen(SingleInstance::defaultServerName()));
    const Run run = tintora({QStringLiteral("--action"), QStringLiteral("slot1")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("tintora: the running Tintora did not answer; try again in a moment\n"));
}

// Each fragment starts with a newline and the two-space indent, so it matches a help line rather
// than text elsewhere. The set and clear lines end right after their arguments, while "shortcuts "
// and "--action NAME " continue with a description.
void TestCliShortcuts::helpNamesTheCommands()
{
    const Run help = tintora({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *line :
         {"\n  shortcuts ", "\n  shortcuts set NAME COMBINATION\n", "\n  shortcuts clear NAME\n", "\n  --action NAME "})
        QVERIFY2(help.out.contains(QLatin1StringView(line)), line);
}

// Runs under a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestCliShortcuts)
#include "tst_clishortcuts.moc"
