/*
 * Tests PreferencesStore, a store of typed settings kept in an INI-style file that QSettings also
 * reads. TempPreferences and TempConfig give each test its own file, LogCapture collects log lines
 * and FileSizeLimit makes a write fail while it exists. The helpers route a value through the
 * typed setter or getter that matches its QMetaType, so one data table drives both directions. The
 * tests cover typed reads and defaults, round trips with QSettings, and damaged or unopenable
 * files moved aside once on the first write. They also cover undecodable values kept verbatim,
 * merging with edits made elsewhere, failure reporting, private replacement files and change
 * signals.
 */
#include "platform/preferencesstore.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/tempconfig.h"
#include "support/temppreferences.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the permission bits of path, setuid, setgid and sticky included through the 07777 mask,
// so a mode compares directly with 0600. Returns -1 when stat fails, which matches no expected
// mode.
int fileMode(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Each value through the typed write that matches its type.
void writeTyped(PreferencesStore &store, const QString &key, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: store.setBool(key, value.toBool()); break;
    case QMetaType::Double: store.setDouble(key, value.toDouble()); break;
    case QMetaType::QByteArray: store.setBytes(key, value.toByteArray()); break;
    // Strings, and any other type, go through setString.
    default: store.setString(key, value.toString()); break;
    }
}

// Missing strings and bytes come back as an invalid QVariant, so they compare equal to QVariant()
// in the data rows. The bool and number getters answer false and 0 when the key is absent.
QVariant readTyped(const PreferencesStore &store, const QString &key, int type)
{
    switch (type) {
    case QMetaType::Bool: return store.boolean(key);
    case QMetaType::Double: return store.number(key);
    case QMetaType::QByteArray: return store.bytes(key) ? QVariant(*store.bytes(key)) : QVariant();
    default: return store.string(key) ? QVariant(*store.string(key)) : QVariant();
    }
}

// The explicit length of 20 keeps the embedded zero bytes that construction from a plain char
// pointer would stop at.
const QByteArray binaryGarbage("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe\x00\x01", 20);

} // namespace

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private slots:
    void readsTypedValuesFromTheFile_data();
    void readsTypedValuesFromTheFile();
    void registeredDefaultsAnswerOnlyForMissingKeys();
    void valuesSurviveTheFile_data();
    void valuesSurviveTheFile();
    void removedKeyIsGoneFromTheFile();
    void fileOfManySettingsStaysWhole();
    void valueEndingInALineBreakKeepsTheNextSetting();
    void keysDifferingOnlyInSlashesAreOneSetting();
    void fileIsCreatedOwnerOnlyOnFirstWrite();
    void existingFileIsMadeOwnerOnlyOnWrite();
    void damagedFileIsKeptAsideAndRecovered_data();
    void damagedFileIsKeptAsideAndRecovered();
    void wholeFileIsNotKeptAside();
    void fileThatCannotBeOpenedIsMovedAside_data();
    void fileThatCannotBeOpenedIsMovedAside();
    void undecodableValueIsKeptAsItStands_data();
    void undecodableValueIsKeptAsItStands();
    void everyUnreadableCopyIsKept();
    void writesKeepWhatAnotherProcessWrote();
    void failedWriteIsReportedUntilOneSucceeds();
    void fileIsReplacedNotRewritten();
    void linkedFileStaysALink();
    void everyWriteIsAnnounced();
    void reloadAnnouncesKeysChangedElsewhere();
    void defaultFilePathFollowsXdgConfigHome_data();
    void defaultFilePathFollowsXdgConfigHome();
};

void TestPreferencesStore::readsTypedValuesFromTheFile_data()
{
    // The file as another program, or an earlier start, left it; reads of a
    // missing or differently typed value give no string, no bytes, false, 0.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariant>("asString");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<double>("asNumber");
    QTest::addColumn<QVariant>("asBytes");

    QTest::newRow("missing") << QByteArray("Other=1") << QVariant() << false << 0.0 << QVariant();
    QTest::newRow("text") << QByteArray("K=Hex Code") << QVariant(QStringLiteral("Hex Code")) << false << 0.0
                          << QVariant();
    QTest::newRow("true") << QByteArray("K=true") << QVariant(QStringLiteral("true")) << true << 0.0 << QVariant();
    QTest::newRow("false") << QByteArray("K=false") << QVariant(QStringLiteral("false")) << false << 0.0 << QVariant();
    // Any number other than zero reads as true, so 0.35 gives true while "0" gives false. Text
    // such as "true" reads as the number 0.
    QTest::newRow("fraction") << QByteArray("K=0.35") << QVariant(QStringLiteral("0.35")) << true << 0.35 << QVariant();
    QTest::newRow("zero") << QByteArray("K=0") << QVariant(QStringLiteral("0")) << false << 0.0 << QVariant();
    QTest::newRow("quoted with comma") << QByteArray("K=\"a, b\"") << QVariant(QStringLiteral("a, b")) << false << 0.0
                                       << QVariant();
    // A @ByteArray value reads only as bytes: the string getter gives nothing, and the bytes
    // getter returns the contents without the wrapper and quotes.
    QTest::newRow("bytes") << QByteArray("K=\"@ByteArray([1,2])\"") << QVariant() << false << 0.0
                           << QVariant(QByteArray("[1,2]"));
}

void TestPreferencesStore::readsTypedValuesFromTheFile()
{
    QFETCH(QByteArray, line);
    QFETCH(QVariant, asString);
    QFETCH(bool, asBool);
    QFETCH(double, asNumber);
    QFETCH(QVariant, asBytes);

    // The one line sits in [General], so K is read without a section prefix.
    TempPreferences preferences("[General]\n" + line + '\n');
    const PreferencesStore &store = preferences.store();
    QCOMPARE(readTyped(store, QStringLiteral("K"), QMetaType::QString), asString);
    QCOMPARE(store.boolean(QStringLiteral("K")), asBool);
    QCOMPARE(store.number(QStringLiteral("K")), asNumber);
    QCOMPARE(readTyped(store, QStringLiteral("K"), QMetaType::QByteArray), asBytes);
}

void TestPreferencesStore::registeredDefaultsAnswerOnlyForMissingKeys()
{
    TempPreferences preferences;
    PreferencesStore &store = preferences.store();
    // Defaults live in memory only: they answer reads while contains() stays false and no file is
    // created.
    store.registerDefaults({{QStringLiteral("Flag"), true},
                            {QStringLiteral("Theme"), QStringLiteral("system")},
                            {QStringLiteral("Opacity"), 0.5}});

    QCOMPARE(store.boolean(QStringLiteral("Flag")), true);
    QCOMPARE(store.string(QStringLiteral("Theme")), QStringLiteral("system"));
    QCOMPARE(store.number(QStringLiteral("Opacity")), 0.5);
    QVERIFY(!store.contains(QStringLiteral("Flag")));
    QVERIFY2(!QFile::exists(preferences.filePath()), "defaults are never written");

    // Writing false and 0.0 must override the defaults true and 0.5, so a stored falsy value is
    // not taken for a missing one.
    store.setBool(QStringLiteral("Flag"), false);
    store.setString(QStringLiteral("Theme"), QStringLiteral("dark"));
    store.setDouble(QStringLiteral("Opacity"), 0.0);
    QCOMPARE(store.boolean(QStringLiteral("Flag")), false);
    QCOMPARE(store.string(QStringLiteral("Theme")), QStringLiteral("dark"));
    QCOMPARE(store.number(QStringLiteral("Opacity")), 0.0);
}

void TestPreferencesStore::valuesSurviveTheFile_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("fraction") << QVariant(0.35);
    // A double this small must survive as text with full precision.
    QTest::newRow("tiny") << QVariant(1e-300);
    QTest::newRow("negative") << QVariant(-2.5);
    QTest::newRow("plain text") << QVariant(QStringLiteral("Hex Code"));
    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("json text") << QVariant(QStringLiteral(R"({"carbonKeyCode":35,"carbonModifiers":768})"));
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  padded  "));
    QTest::newRow("at sign first") << QVariant(QStringLiteral("@ByteArray(x)"));
    QTest::newRow("line breaks and semicolons") << QVariant(QStringLiteral("a;b\nc=d\\e"));
    QTest::newRow("non-ASCII") << QVariant(QStringLiteral("Pfirsich \u00FC \u2764"));
    QTest::newRow("beyond the BMP") << QVariant(QString::fromUtf8("Palette \U0001F3A8\U0001F3A8"));
    // A byte-order mark after an escaped character (and one first) used to be
    // dropped on the way back.
    QTest::newRow("byte-order marks") << QVariant(QString::fromUtf8("\uFEFFa\x17\uFEFFb"));
    QTest::newRow("text that looks like a number") << QVariant(QStringLiteral("007"));
    QTest::newRow("json bytes") << QVariant(QByteArray(R"([{"id":1,"hex":"1A2B3C"},{"id":2}])"));
    // The length 7 keeps the leading zero byte and the separators that the file format must
    // escape.
    QTest::newRow("binary bytes") << QVariant(QByteArray("\x00\xff\n\"=,;", 7));
    QTest::newRow("empty bytes") << QVariant(QByteArray(""));
}

void TestPreferencesStore::valuesSurviveTheFile()
{
    QFETCH(QVariant, value);
    TempPreferences preferences;
    writeTyped(preferences.store(), QStringLiteral("Key"), value);

    // reopened() reads the file afresh, so the value must survive both the write and the parse,
    // not just sit in memory.
    const auto reopened = preferences.reopened();
    QVERIFY(reopened->contains(QStringLiteral("Key")));
    QCOMPARE(readTyped(*reopened, QStringLiteral("Key"), value.typeId()), value);

    // Files of earlier versions were QSettings' own: each reads the other's.
    QVariant byQt = QSettings(preferences.filePath(), QSettings::IniFormat).value(QStringLiteral("Key"));
    // QSettings in IniFormat hands values back as text, so the value is converted to its original
    // type before comparing; a failed conversion fails the test.
    QVERIFY(byQt.convert(value.metaType()));
    QCOMPARE(byQt, value);
    // The reverse direction: QSettings writes a file, which is flushed when the object leaves the
    // inner scope, and a fresh store must read the same value from it.
    TempPreferences written;
    {
        QSettings qt(written.filePath(), QSettings::IniFormat);
        qt.setValue(QStringLiteral("Key"), value);
    }
    QCOMPARE(readTyped(*written.reopened(), QStringLiteral("Key"), value.typeId()), value);
}

void TestPreferencesStore::removedKeyIsGoneFromTheFile()
{
    TempPreferences preferences;
    PreferencesStore &store = preferences.store();
    store.registerDefaults({{QStringLiteral("Name"), QStringLiteral("fallback")}});
    store.setString(QStringLiteral("Name"), QStringLiteral("kept"));
    store.setString(QStringLiteral("Other"), QStringLiteral("stays"));
    // Removing a key that has a registered default makes reads fall back to the default, while the
    // file loses the key entirely.
    store.remove(QStringLiteral("Name"));

    QCOMPARE(store.string(QStringLiteral("Name")), QStringLiteral("fallback"));
    const auto reopened = preferences.reopened();
    QVERIFY(!reopened->contains(QStringLiteral("Name")));
    QCOMPARE(reopened->string(QStringLiteral("Other")), QStringLiteral("stays"));
}

void TestPreferencesStore::fileOfManySettingsStaysWhole()
{
    // Far more than Tintora writes, across sections: removing one early key
    // moves every later one, and each must still be found where it is.
    QByteArray contents;
    // Builds 100 sections of 200 keys, 20000 settings in all; each value is section * 1000 + key,
    // so S3/K7 holds 3007.
    for (int section = 0; section < 100; ++section) {
        contents += "[S" + QByteArray::number(section) + "]\n";
        for (int key = 0; key < 200; ++key)
            contents += "K" + QByteArray::number(key) + '=' + QByteArray::number(section * 1000 + key) + '\n';
    }
    TempPreferences preferences(contents);
    PreferencesStore &store = preferences.store();
    // Removing S0/K5 early shifts everything after it. S0/K6 is then changed, S99/K199 is the very
    // last key, and S0/K5 is set again after its removal.
    store.remove(QStringLiteral("S0/K5"));
    store.setString(QStringLiteral("S99/K199"), QStringLiteral("changed"));
    store.setString(QStringLiteral("S0/K6"), QStringLiteral("also changed"));
    store.setString(QStringLiteral("S0/K5"), QStringLiteral("back, last"));

    const auto reopened = preferences.reopened();
    // Every key is checked, not only the changed ones, so an edit that lands in the wrong place
    // shows up.
    for (int section = 0; section < 100; ++section) {
        for (int key = 0; key < 200; ++key) {
            const QString name = QStringLiteral("S%1/K%2").arg(section).arg(key);
            const QString expected = name == u"S99/K199" ? QStringLiteral("changed")
                : name == u"S0/K6"                       ? QStringLiteral("also changed")
                : name == u"S0/K5"                       ? QStringLiteral("back, last")
                                                         : QString::number(section * 1000 + key);
            QCOMPARE(reopened->string(name), expected);
        }
    }
}

void TestPreferencesStore::valueEndingInALineBreakKeepsTheNextSetting()
{
    // A value that ends in a backslash and a bare CR: written back as it
    // stands, the backslash and the file's own line end would continue it
    // into the next line and swallow the setting there.
    TempPreferences preferences("[General]\nName=one\\\r\rTheme=dark\nFlag=true\n");
    PreferencesStore &store = preferences.store();
    // Whatever Name reads as is captured. After a write of another key it must read the same,
    // while Theme and Flag stay separate settings.
    const std::optional<QString> name = store.string(QStringLiteral("Name"));
    QCOMPARE(store.string(QStringLiteral("Theme")), QStringLiteral("dark"));
    store.setString(QStringLiteral("Other"), QStringLiteral("x"));

    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->string(QStringLiteral("Name")), name);
    QCOMPARE(reopened->string(QStringLiteral("Theme")), QStringLiteral("dark"));
    QCOMPARE(reopened->string(QStringLiteral("Flag")), QStringLiteral("true"));
}

void TestPreferencesStore::keysDifferingOnlyInSlashesAreOneSetting()
{
    // As QSettings reads them; kept apart, the two would become one only
    // once the file was written back, and which value won would change.
    TempPreferences preferences("[General]\nS//K/=first\n[S]\nK=second\n");
    PreferencesStore &store = preferences.store();
    // The later [S] section wins over the General key spelt with extra slashes, and it stays the
    // winner after the file is written back.
    QCOMPARE(store.string(QStringLiteral("S/K")), QStringLiteral("second"));
    store.setString(QStringLiteral("Other"), QStringLiteral("x"));
    QCOMPARE(preferences.reopened()->string(QStringLiteral("S/K")), QStringLiteral("second"));
}

void TestPreferencesStore::fileIsCreatedOwnerOnlyOnFirstWrite()
{
    TempPreferences preferences;
    PreferencesStore &store = preferences.store();
    QVERIFY(!store.contains(QStringLiteral("Flag")));
    QVERIFY2(!QFile::exists(preferences.filePath()), "reading creates no file");

    store.setBool(QStringLiteral("Flag"), true);
    // The first write creates the file with mode 0600, owner read and write only.
    QCOMPARE(fileMode(preferences.filePath()), 0600);
    // Later writes replace the file; the replacement stays private.
    store.setString(QStringLiteral("Token"), QStringLiteral("secret"));
    QCOMPARE(fileMode(preferences.filePath()), 0600);
}

void TestPreferencesStore::existingFileIsMadeOwnerOnlyOnWrite()
{
    TempPreferences preferences("[General]\nFlag=true\n");
    // The file starts readable by group and others; a write must tighten it to 0600 without losing
    // Flag.
    QVERIFY(QFile::setPermissions(preferences.filePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    preferences.store().setString(QStringLiteral("Token"), QStringLiteral("secret"));

    QCOMPARE(fileMode(preferences.filePath()), 0600);
    QCOMPARE(preferences.reopened()->boolean(QStringLiteral("Flag")), true);
}

void TestPreferencesStore::damagedFileIsKeptAsideAndRecovered_data()
{
    QTest::addColumn<QByteArray>("contents");
    // What a line-by-line reading recovers of the file.
    QTest::addColumn<QVariantMap>("recovered");

    // A quoted @ByteArray value with escaped quotes inside, as QSettings writes it; shortcut below
    // is quoted JSON text.
    const QByteArray palette = R"x("@ByteArray([{\"id\":1,\"hex\":\"#FF0000\"}])")x";
    const QByteArray shortcut = R"("{\"carbonKeyCode\":35,\"carbonModifiers\":768}")";
    // What a reader recovers from those two lines: bytes for the palette and a string for the
    // shortcut.
    const QVariantMap both{
        {"MyPaletteColors", QByteArray(R"([{"id":1,"hex":"#FF0000"}])")},
        {"Shortcut_foregroundColor", QStringLiteral(R"({"carbonKeyCode":35,"carbonModifiers":768})")}};

    QTest::newRow("stray bracket line") << "[General]\nMyPaletteColors=" + palette + "\nShortcut_foregroundColor="
            + shortcut + "\n[\n" << both;
    QTest::newRow("stray bracket between")
        << "[General]\nMyPaletteColors=" + palette + "\n[\nShortcut_foregroundColor=" + shortcut + "\n"
        << both;
    QTest::newRow("unclosed section") << QByteArray("[General\nFlag=true\n") << QVariantMap{{"Flag", "true"}};
    QTest::newRow("line without value") << QByteArray("[General]\nFlag=true\nnot a setting\nTheme=dark\n")
                                        << QVariantMap{{"Flag", "true"}, {"Theme", "dark"}};
    QTest::newRow("binary after a setting")
        << QByteArray("[General]\nFlag=true\n") + binaryGarbage << QVariantMap{{"Flag", "true"}};
    // A file of binary bytes alone recovers nothing.
    QTest::newRow("binary") << binaryGarbage << QVariantMap();
    // A write cut short: the quote never closes.
    QTest::newRow("cut short in quotes") << QByteArray("[General]\nFlag=true\nName=\"Peach, Fuzz")
                                         << QVariantMap{{"Flag", "true"}, {"Name", "Peach, Fuzz"}};
    // Settings under a section name of undecodable bytes are none of ours.
    QTest::newRow("undecodable section name")
        << QByteArray("[General]\nFlag=true\n[Bad\x94]\nKey=1\n[General]\nTheme=dark\n")
        << QVariantMap{{"Flag", "true"}, {"Theme", "dark"}};
    // Hand edits and merged dotfiles: the later value is taken, and the
    // earlier one would be gone with the first write.
    QTest::newRow("key set twice") << QByteArray("[General]\nTheme=light\nFlag=true\nTheme=dark\n")
                                   << QVariantMap{{"Flag", "true"}, {"Theme", "dark"}};
    QTest::newRow("section repeated") << QByteArray("[General]\nTheme=light\n[S]\nK=1\n[General]\nTheme=dark\n")
                                      << QVariantMap{{"S/K", "1"}, {"Theme", "dark"}};
    QTest::newRow("one key spelt two ways")
        << QByteArray("[General]\nS//K/=first\n[S]\nK=second\n") << QVariantMap{{"S/K", "second"}};
}

void TestPreferencesStore::damagedFileIsKeptAsideAndRecovered()
{
    QFETCH(QByteArray, contents);
    QFETCH(QVariantMap, recovered);

    TempPreferences preferences(contents);
    PreferencesStore &store = preferences.store();
    // Reads bytes or a string according to the type of the expected value. A missing key reads as
    // the text (none), which no expected value equals, so a failure prints a readable value.
    const auto readBack = [](const PreferencesStore &s, const QString &key, const QVariant &expected) {
        return expected.typeId() == QMetaType::QByteArray ? QVariant(s.bytes(key).value_or("(none)"))
                                                          : QVariant(s.string(key).value_or("(none)"));
    };
    for (auto it = recovered.begin(); it != recovered.end(); ++it)
        QCOMPARE(readBack(store, it.key(), it.value()), it.value());
    const QDir folder = QFileInfo(preferences.filePath()).dir();
    const QStringList asideFilter{QStringLiteral("Tintora.conf.unreadable-*")};
    // Recovery happens on read; the damaged file is neither copied nor changed until something is
    // written.
    QVERIFY2(folder.entryList(asideFilter, QDir::Files).isEmpty(), "reading alone keeps nothing aside");
    QCOMPARE(preferences.contents(), contents);

    // The capture starts just before the writes, so the single line it expects is the one about
    // the copy.
    LogCapture log;
    // Two writes in a row: the first keeps the damaged file aside, and the second must not keep it
    // again, as the count of 1 below requires.
    store.setString(QStringLiteral("Shortcut_slot1"), QStringLiteral("new"));
    store.setString(QStringLiteral("Shortcut_slot2"), QStringLiteral("newer"));

    // The file as it was, once, beside the new one and as private.
    const QStringList aside = folder.entryList(asideFilter, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The copy is named after the file plus .unreadable- and a suffix of eight digits, a dash and
    // six digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^Tintora\\.conf\\.unreadable-\\d{8}-\\d{6}$"))
                 .match(aside.first())
                 .hasMatch(),
             qPrintable(aside.first()));
    // The copy holds the damaged bytes exactly and is as private as the main file; the one log
    // line names its full path.
    QCOMPARE(readFile(folder.filePath(aside.first())), contents);
    QCOMPARE(fileMode(folder.filePath(aside.first())), 0600);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().contains(folder.filePath(aside.first())), qPrintable(log.lines().first()));

    // What could be read is still there, beside the new values.
    const auto reopened = preferences.reopened();
    for (auto it = recovered.begin(); it != recovered.end(); ++it)
        QCOMPARE(readBack(*reopened, it.key(), it.value()), it.value());
    QCOMPARE(reopened->string(QStringLiteral("Shortcut_slot1")), QStringLiteral("new"));
    QCOMPARE(reopened->string(QStringLiteral("Shortcut_slot2")), QStringLiteral("newer"));
    QCOMPARE(fileMode(preferences.filePath()), 0600);

    // The rewritten file reads whole: the next start's write keeps no
    // second copy (each start used to keep one more).
    reopened->setString(QStringLiteral("Shortcut_slot3"), QStringLiteral("newest"));
    // The list of copies is unchanged after a write from a fresh store, so the rewritten file
    // itself reads as whole.
    QCOMPARE(folder.entryList(asideFilter, QDir::Files), aside);
}

void TestPreferencesStore::wholeFileIsNotKeptAside()
{
    // Comments, and a setting repeated as it was: nothing would be lost.
    TempPreferences preferences(
        "; written by hand\n[General]\nFlag=true ; on\n\n[Unreadable]\nKey=x\n[General]\nFlag=true ; on\n");
    LogCapture log;
    preferences.store().setString(QStringLiteral("Theme"), QStringLiteral("dark"));

    // Only the main file is in the folder and nothing is logged. Flag=true ; on still reads as
    // true, and [Unreadable] is read as an ordinary section that keeps its Key.
    QCOMPARE(QFileInfo(preferences.filePath()).dir().entryList(QDir::Files), QStringList{"Tintora.conf"});
    QVERIFY(log.lines().isEmpty());
    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->boolean(QStringLiteral("Flag")), true);
    QCOMPARE(reopened->string(QStringLiteral("Unreadable/Key")), QStringLiteral("x"));
}

void TestPreferencesStore::fileThatCannotBeOpenedIsMovedAside_data()
{
    QTest::addColumn<bool>("folder");

    QTest::newRow("no read permission") << false;
    QTest::newRow("a folder in its place") << true;
}

void TestPreferencesStore::fileThatCannotBeOpenedIsMovedAside()
{
    QFETCH(bool, folder);
    // The superuser ignores permission bits, so the row with no read permission could not fail to
    // open and is skipped.
    if (!folder && ::geteuid() == 0)
        QSKIP("the superuser reads every file");
    const QByteArray contents("[General]\nFlag=true\n");
    TempConfig config;
    const QString path = config.preferencesFile();
    // In the folder row a directory occupies the file's path, made by writing a file inside it;
    // otherwise the file loses every permission.
    if (folder) {
        writeFile(path + QStringLiteral("/inside"), contents);
    } else {
        writeFile(path, contents);
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    PreferencesStore store(path);
    // The unopenable file reads as empty, so Flag falls back to false.
    QCOMPARE(store.boolean(QStringLiteral("Flag")), false);

    LogCapture log;
    // The write moves the unopenable entry aside and puts a private file in its place, which a new
    // store can read.
    store.setString(QStringLiteral("Theme"), QStringLiteral("dark"));
    QCOMPARE(fileMode(path), 0600);
    QCOMPARE(PreferencesStore(path).string(QStringLiteral("Theme")), QStringLiteral("dark"));
    const QDir dir = QFileInfo(path).dir();
    // AllEntries rather than Files, so that a directory moved aside is counted too.
    const QStringList aside = dir.entryList({QStringLiteral("Tintora.conf.unreadable-*")}, QDir::AllEntries);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(log.lines().size(), 1);
    const QString kept = dir.filePath(aside.first()) + (folder ? QStringLiteral("/inside") : QString());
    // The kept entry may still have no permissions, so it is made owner-readable before its
    // contents are compared.
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner));
    QCOMPARE(readFile(kept), contents);
}

void TestPreferencesStore::undecodableValueIsKeptAsItStands_data()
{
    QTest::addColumn<QByteArray>("line");

    // A type QSettings would have to know to read, and would complain about.
    QTest::newRow("unknown type") << QByteArray(R"(@Variant(\0\0\0\x7f\0\0\0\x5QJunk))");
    QTest::newRow("known type") << QByteArray(R"(@Variant(\0\0\0\x6?\xf0\0\0\0\0\0\0))");
    QTest::newRow("geometry") << QByteArray("@Rect(0 0 10 10)");
    QTest::newRow("bytes beyond Latin-1") << QByteArray("@ByteArray(\xe2\x9d\xa4)");
}

void TestPreferencesStore::undecodableValueIsKeptAsItStands()
{
    QFETCH(QByteArray, line);
    const QString key = QStringLiteral("MyPaletteColors");
    TempPreferences preferences("[General]\nMyPaletteColors=" + line + "\nOther=1\n");
    PreferencesStore &store = preferences.store();
    // The registered default shows what an undecodable value reads as: contains() is true, but
    // bytes gives the default and string gives nothing.
    store.registerDefaults({{key, QByteArray("default")}});

    // Any Qt message during these reads fails the test, so reading the undecodable value must stay
    // silent; the previous handler is restored afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { QFAIL(qPrintable(message)); });
    QVERIFY(store.contains(key));
    QCOMPARE(store.bytes(key), QByteArray("default"));
    QCOMPARE(store.string(key), std::nullopt);
    qInstallMessageHandler(previous);

    // Writes of other keys leave the line byte for byte.
    store.setString(QStringLiteral("Other"), QStringLiteral("2"));
    QVERIFY2(preferences.contents().contains("\nMyPaletteColors=" + line + '\n'), preferences.contents().constData());

    // keepUnreadable copies the value to the key unreadableKey names, and setBytes then replaces
    // the original. The old line appears verbatim under [Unreadable], and the key reads the new
    // bytes.
    QCOMPARE(store.keepUnreadable(key), PreferencesStore::unreadableKey(key));
    store.setBytes(key, "[]");
    const QByteArray contents = preferences.contents();
    QVERIFY2(contents.contains("[Unreadable]\nMyPaletteColors=" + line + '\n'), contents.constData());
    QCOMPARE(preferences.reopened()->bytes(key), QByteArray("[]"));
}

void TestPreferencesStore::everyUnreadableCopyIsKept()
{
    TempPreferences preferences;
    PreferencesStore &store = preferences.store();
    const QString key = QStringLiteral("PaletteLibrary");
    // unreadableKey places the key under the Unreadable section.
    QCOMPARE(PreferencesStore::unreadableKey(key), QStringLiteral("Unreadable/PaletteLibrary"));

    // With nothing stored there is nothing to keep: nullopt, and still no file.
    QCOMPARE(store.keepUnreadable(key), std::nullopt);
    QVERIFY2(!QFile::exists(preferences.filePath()), "nothing stored, nothing kept");

    store.setBytes(key, "first");
    // The first copy takes the bare name and a repeat of the same value keeps nothing. A different
    // value takes the suffix .2, and a value already kept, such as first again, keeps nothing.
    QCOMPARE(store.keepUnreadable(key), QStringLiteral("Unreadable/PaletteLibrary"));
    QCOMPARE(store.keepUnreadable(key), std::nullopt);
    store.setBytes(key, "second");
    QCOMPARE(store.keepUnreadable(key), QStringLiteral("Unreadable/PaletteLibrary.2"));
    store.setBytes(key, "first");
    QCOMPARE(store.keepUnreadable(key), std::nullopt);

    // Bounded: the eleventh different value pushes out the oldest.
    for (int n = 3; n <= PreferencesStore::maxUnreadableCopies + 1; ++n) {
        store.setBytes(key, "value " + QByteArray::number(n));
        QVERIFY(store.keepUnreadable(key));
    }
    // With maxUnreadableCopies at 10, as the keys checked here require, first, second and values 3
    // to 11 make eleven copies. first drops out and each later copy moves down one slot, so the
    // bare name holds second and .10 holds value 11.
    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->bytes(QStringLiteral("Unreadable/PaletteLibrary")), QByteArray("second"));
    QCOMPARE(reopened->bytes(QStringLiteral("Unreadable/PaletteLibrary.9")), QByteArray("value 10"));
    QCOMPARE(reopened->bytes(QStringLiteral("Unreadable/PaletteLibrary.10")), QByteArray("value 11"));
    QVERIFY(!reopened->contains(QStringLiteral("Unreadable/PaletteLibrary.11")));
}

void TestPreferencesStore::writesKeepWhatAnotherProcessWrote()
{
    TempPreferences preferences("[General]\nMine=1\n");
    PreferencesStore &store = preferences.store();
    // The spy starts before the edit made elsewhere, so any announcement that comes from merging
    // it is seen.
    QSignalSpy spy(&store, &PreferencesStore::valueChanged);

    // The command line records a shortcut while the app runs.
    writeFile(preferences.filePath(), "[General]\nMine=1\nShortcut_slot1=theirs\n");
    // The store's write takes in the file as it now stands: the outside key survives on disk, the
    // store learns it, and it is announced alongside Mine.
    store.setString(QStringLiteral("Mine"), QStringLiteral("2"));

    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->string(QStringLiteral("Shortcut_slot1")), QStringLiteral("theirs"));
    QCOMPARE(reopened->string(QStringLiteral("Mine")), QStringLiteral("2"));
    QCOMPARE(store.string(QStringLiteral("Shortcut_slot1")), QStringLiteral("theirs"));
    QStringList keys;
    for (const QList<QVariant> &arguments : std::as_const(spy))
        keys << arguments.at(0).toString();
    // Sorted, because the test fixes which keys are announced, not their order.
    keys.sort();
    QCOMPARE(keys, (QStringList{"Mine", "Shortcut_slot1"}));
}

void TestPreferencesStore::failedWriteIsReportedUntilOneSucceeds()
{
    TempPreferences preferences("[General]\nKept=1\n");
    PreferencesStore &store = preferences.store();
    QSignalSpy failed(&store, &PreferencesStore::writeFailed);
    QSignalSpy announced(&store, &PreferencesStore::valueChanged);
    LogCapture log;
    {
        // While diskFull is in scope the write fails. The failure is reported once through
        // writeFailed and writeFailure(), whose text starts with the file path.
        const FileSizeLimit diskFull;
        store.setString(QStringLiteral("First"), QStringLiteral("a"));
    }
    QCOMPARE(failed.size(), 1);
    QVERIFY(store.writeFailure());
    QVERIFY2(store.writeFailure()->startsWith(QStringLiteral("could not write %1: ").arg(preferences.filePath())),
             qPrintable(*store.writeFailure()));
    // Reported to the owner of the store, which tells its user; not logged.
    QVERIFY(log.lines().isEmpty());
    // The failed value stays in memory and is still announced once, while the file keeps its old
    // contents.
    QCOMPARE(store.string(QStringLiteral("First")), QStringLiteral("a"));
    QCOMPARE(preferences.contents(), QByteArray("[General]\nKept=1\n"));
    QCOMPARE(announced.size(), 1);

    // The next write that succeeds saves the earlier change too.
    store.setString(QStringLiteral("Second"), QStringLiteral("b"));
    // No second writeFailed is emitted, writeFailure() clears, and Kept, First and Second all
    // reach the file.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(store.writeFailure(), std::nullopt);
    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->string(QStringLiteral("Kept")), QStringLiteral("1"));
    QCOMPARE(reopened->string(QStringLiteral("First")), QStringLiteral("a"));
    QCOMPARE(reopened->string(QStringLiteral("Second")), QStringLiteral("b"));
}

void TestPreferencesStore::fileIsReplacedNotRewritten()
{
    TempPreferences preferences("[General]\nFlag=true\n");
    // A reader holding the old file goes on reading it whole: the new
    // contents arrive as a new file, renamed over the old one.
    QFile before(preferences.filePath());
    // A handle opened before the write keeps reading the old contents, which holds only if a new
    // file is renamed over the path.
    QVERIFY(before.open(QIODevice::ReadOnly));
    preferences.store().setString(QStringLiteral("Token"), QStringLiteral("secret"));

    QCOMPARE(before.readAll(), QByteArray("[General]\nFlag=true\n"));
    QVERIFY(preferences.contents().contains("Token=secret"));
    // Hidden is included so that a leftover temporary file would show, even one named as a
    // dot-file.
    QCOMPARE(QFileInfo(preferences.filePath()).dir().entryList(QDir::Files | QDir::Hidden),
             QStringList{"Tintora.conf"});
}

void TestPreferencesStore::linkedFileStaysALink()
{
    // The preferences kept in a folder of dotfiles, linked into place: a
    // write replaces the file the link points at and leaves the link.
    TempConfig config;
    QTemporaryDir dotfiles;
    const QString real = dotfiles.filePath(QStringLiteral("Tintora.conf"));
    writeFile(real, "[General]\nFlag=true\n");
    QVERIFY(QDir().mkpath(QFileInfo(config.preferencesFile()).absolutePath()));
    // The configured path is a symlink into the other folder.
    QVERIFY(QFile::link(real, config.preferencesFile()));

    PreferencesStore store(config.preferencesFile());
    store.setString(QStringLiteral("Token"), QStringLiteral("kept"));
    // The path stays a symlink, and its target holds both the old Flag and the new Token.
    QVERIFY(QFileInfo(config.preferencesFile()).isSymLink());
    QVERIFY(readFile(real).contains("Token=kept"));
    QVERIFY(readFile(real).contains("Flag=true"));
}

void TestPreferencesStore::everyWriteIsAnnounced()
{
    TempPreferences preferences;
    PreferencesStore &store = preferences.store();
    QSignalSpy spy(&store, &PreferencesStore::valueChanged);

    store.setString(QStringLiteral("A"), QStringLiteral("x"));
    store.setBool(QStringLiteral("B"), true);
    store.setDouble(QStringLiteral("C"), 1.5);
    store.setBytes(QStringLiteral("D"), "[]");
    store.remove(QStringLiteral("A"));

    QStringList keys;
    for (const QList<QVariant> &arguments : std::as_const(spy))
        keys << arguments.at(0).toString();
    // Each setter, and remove, emits valueChanged once with its key in call order, so A appears
    // twice.
    QCOMPARE(keys, (QStringList{"A", "B", "C", "D", "A"}));
}

void TestPreferencesStore::reloadAnnouncesKeysChangedElsewhere()
{
    TempPreferences preferences("[General]\nSame=1\nChanged=old\nRemoved=x\n");
    PreferencesStore &store = preferences.store();
    QSignalSpy spy(&store, &PreferencesStore::valueChanged);

    // Of another length: within one millisecond the time stamp cannot tell.
    writeFile(preferences.filePath(), "[General]\nSame=1\nChanged=a longer value\nAdded=y\n");
    // reload() announces only the keys whose values differ from the file: Changed, Added and
    // Removed, but not Same.
    store.reload();

    QStringList keys;
    for (const QList<QVariant> &arguments : std::as_const(spy))
        keys << arguments.at(0).toString();
    keys.sort();
    QCOMPARE(keys, (QStringList{"Added", "Changed", "Removed"}));
    QCOMPARE(store.string(QStringLiteral("Changed")), QStringLiteral("a longer value"));
    QVERIFY(!store.contains(QStringLiteral("Removed")));
}

void TestPreferencesStore::defaultFilePathFollowsXdgConfigHome_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<bool>("followed");

    QTest::newRow("absolute") << QByteArray("/xdg/config") << true;
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("relative") << QByteArray("relative/config") << false;
}

void TestPreferencesStore::defaultFilePathFollowsXdgConfigHome()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(bool, followed);

    const TempConfig restoresTheVariable;
    // The unset and empty rows are told apart by isNull, so they take different branches here.
    if (xdgConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    // Only an absolute XDG_CONFIG_HOME is followed; unset, empty or relative values fall back to
    // .config in the home folder, and the app folder and file name follow the base.
    const QString base = followed ? QString::fromUtf8(xdgConfigHome) : QDir::homePath() + QStringLiteral("/.config");
    QCOMPARE(PreferencesStore::defaultFilePath(), base + QStringLiteral("/Tintora/Tintora.conf"));
}

// QTEST_GUILESS_MAIN builds a main around a QCoreApplication. The moc include supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferencesstore.moc"
