/*
 * Tests ShortcutStore, which keeps one optional key combination per shortcut name in a preferences
 * store under "Shortcut_<name>" keys as JSON text, and ShortcutTypes, which fixes the twelve names
 * and their order. Each test builds a TempPreferences, wraps its store in one or more
 * ShortcutStore objects and writes through one of them. Assertions mostly read through a reopened
 * copy of the preferences, so they see what was persisted rather than what a store holds in
 * memory. A stored value that cannot be decoded reads as unassigned; recording over it moves the
 * old line into an [Unreadable] group and logs one line. Stores sharing one preferences object
 * each emit combinationChanged for writes made through another.
 */
#include "platform/shortcutstore.h"
#include "platform/shortcuttype.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Shared fixtures; the stored JSON and display text of ctrlShiftP are pinned in
// combinationIsStoredAsJsonText, so changing its values changes those expected strings.
const KeyCombination ctrlShiftP{35, KeyCombination::command | KeyCombination::shift};
const KeyCombination altF1{122, KeyCombination::option};

// Collects the first argument of each emission the spy recorded, in order, so a whole sequence of
// announced names can be compared with one QStringList.
QStringList announcedNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &arguments : spy)
        names << arguments.at(0).toString();
    return names;
}

} // namespace

class TestShortcutStore : public QObject
{
    Q_OBJECT

private slots:
    void twelveNamesInSettingsOrder();
    void namesAreUnassignedAtFirst();
    void combinationIsStoredAsJsonText();
    void unassigningRemovesTheKey();
    void resetUnassignsOnlyTheGivenNames();
    void undecodableStoredTextIsUnassignedAndKept_data();
    void undecodableStoredTextIsUnassignedAndKept();
    void everyStoreOverThePreferencesHearsOfChanges();
};

void TestShortcutStore::twelveNamesInSettingsOrder()
{
    // QCOMPARE on QStringList checks order too; myPalettes is expected to be the tail from index
    // 7, myPalette1 to myPalette5.
    const QStringList names{"foregroundColor", "backgroundColor", "alwaysOnTop", "slot1",
                            "slot2",           "slot3",           "slot4",       "myPalette1",
                            "myPalette2",      "myPalette3",      "myPalette4",  "myPalette5"};
    QCOMPARE(ShortcutTypes::all(), names);
    QCOMPARE(ShortcutTypes::myPalettes(), names.mid(7));
    // Round trip over every enum case: shortcutName followed by fromName must give back the same
    // type.
    for (ShortcutType type : ShortcutTypes::allCases)
        QCOMPARE(ShortcutTypes::fromName(ShortcutTypes::shortcutName(type)), std::optional(type));
    // Lookup is case-sensitive and rejects names outside the list with an empty optional.
    QVERIFY(!ShortcutTypes::fromName(QStringLiteral("ForegroundColor")));
    QVERIFY(!ShortcutTypes::fromName(QStringLiteral("slot5")));
}

void TestShortcutStore::namesAreUnassignedAtFirst()
{
    // A fresh TempPreferences holds no Shortcut_ keys, so every name reads as unassigned with
    // empty display text.
    TempPreferences preferences;
    const ShortcutStore shortcuts(preferences.store());
    for (const QString &name : ShortcutTypes::all()) {
        QVERIFY(!shortcuts.combination(name));
        QCOMPARE(shortcuts.displayText(name), QString());
    }
}

void TestShortcutStore::combinationIsStoredAsJsonText()
{
    TempPreferences preferences;
    // The temporary store writes and is destroyed at once, so the value can only be found later if
    // it reached the preferences.
    ShortcutStore(preferences.store()).setCombination(QStringLiteral("foregroundColor"), ctrlShiftP);

    // The exact JSON text is compared, including member order; 768 is how command|shift is stored
    // for this combination.
    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->string(QStringLiteral("Shortcut_foregroundColor")),
             QStringLiteral(R"({"carbonKeyCode":35,"carbonModifiers":768})"));
    const ShortcutStore shortcuts(*reopened);
    QCOMPARE(shortcuts.combination(QStringLiteral("foregroundColor")), std::optional(ctrlShiftP));
    QCOMPARE(shortcuts.displayText(QStringLiteral("foregroundColor")), QStringLiteral("Ctrl+Shift+P"));
}

void TestShortcutStore::unassigningRemovesTheKey()
{
    TempPreferences preferences;
    ShortcutStore shortcuts(preferences.store());
    shortcuts.setCombination(QStringLiteral("slot1"), ctrlShiftP);
    // Setting nullopt unassigns; the key must be removed from the preferences, not stored as an
    // empty value.
    shortcuts.setCombination(QStringLiteral("slot1"), std::nullopt);

    QVERIFY(!shortcuts.combination(QStringLiteral("slot1")));
    QVERIFY(!preferences.reopened()->contains(QStringLiteral("Shortcut_slot1")));
}

void TestShortcutStore::resetUnassignsOnlyTheGivenNames()
{
    TempPreferences preferences;
    ShortcutStore shortcuts(preferences.store());
    for (const QString &name : ShortcutTypes::all())
        shortcuts.setCombination(name, altF1);

    // Only the five palette names are cleared; the other seven keep altF1, checked after
    // reopening.
    shortcuts.reset(ShortcutTypes::myPalettes());

    const auto reopened = preferences.reopened();
    const ShortcutStore stored(*reopened);
    for (const QString &name : ShortcutTypes::all()) {
        const bool reset = ShortcutTypes::myPalettes().contains(name);
        QCOMPARE(stored.combination(name), reset ? std::nullopt : std::optional(altF1));
    }
}

void TestShortcutStore::undecodableStoredTextIsUnassignedAndKept_data()
{
    // Each row is one raw line placed under [General] in the preferences file before any store
    // reads it.
    QTest::addColumn<QByteArray>("line");

    // Three forms the decoder rejects: plain display text, JSON lacking carbonModifiers, and an
    // @ByteArray(...) value wrapping otherwise complete JSON.
    QTest::newRow("display text") << QByteArray("Shortcut_slot2=Ctrl+P");
    QTest::newRow("missing member") << QByteArray(R"(Shortcut_slot2="{\"carbonKeyCode\":35}")");
    QTest::newRow("bytes") << QByteArray(
        R"x(Shortcut_slot2="@ByteArray({\"carbonKeyCode\":35,\"carbonModifiers\":0})")x");
}

void TestShortcutStore::undecodableStoredTextIsUnassignedAndKept()
{
    QFETCH(QByteArray, line);
    TempPreferences preferences("[General]\n" + line + '\n');
    ShortcutStore shortcuts(preferences.store());

    QVERIFY(!shortcuts.combination(QStringLiteral("slot2")));
    QCOMPARE(shortcuts.displayText(QStringLiteral("slot2")), QString());

    // Perhaps another version's form: recording over it keeps it aside.
    LogCapture log;
    shortcuts.setCombination(QStringLiteral("slot2"), altF1);
    QCOMPARE(shortcuts.combination(QStringLiteral("slot2")), altF1);
    // The rejected line must reappear verbatim under [Unreadable], and exactly one log line names
    // both the key and its copy.
    QVERIFY2(preferences.contents().contains("[Unreadable]\n" + line + '\n'), preferences.contents().constData());
    QCOMPARE(log.lines(),
             QStringList{"ShortcutStore: Could not read Shortcut_slot2; kept a copy under "
                         "Unreadable/Shortcut_slot2"});
}

void TestShortcutStore::everyStoreOverThePreferencesHearsOfChanges()
{
    TempPreferences preferences;
    ShortcutStore recorder(preferences.store());
    const ShortcutStore listener(preferences.store());
    // The spy watches the store that never writes, so every recorded name came through the shared
    // preferences from recorder.
    QSignalSpy spy(&listener, &ShortcutStore::combinationChanged);

    recorder.setCombination(QStringLiteral("alwaysOnTop"), ctrlShiftP);
    // A change to a key that is not a shortcut must not be announced.
    preferences.store().setString(QStringLiteral("AppTheme"), QStringLiteral("dark"));
    recorder.reset({QStringLiteral("slot3"), QStringLiteral("alwaysOnTop")});

    // reset announces its names in the order given, including slot3, which had no combination
    // before.
    QCOMPARE(announcedNames(spy), (QStringList{"alwaysOnTop", "slot3", "alwaysOnTop"}));
}

QTEST_GUILESS_MAIN(TestShortcutStore)
#include "tst_shortcutstore.moc"
