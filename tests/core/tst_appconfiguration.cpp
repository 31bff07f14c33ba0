/*
 * Tests AppConfiguration, the record of all settings: its JSON form, its strict decoding, and how
 * SettingsManager exports it from and imports it into a temporary preference store.
 * changedConfiguration gives a record with every field off its default. It serves as a round-trip
 * subject and as a base whose members the decoding rows remove or replace one at a time. Shortcuts
 * travel as base64 text of each combination's JSON, and imports accept only the known names.
 */
#include "platform/launchatloginmanager.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Code 35 with command and shift is the pair the command-line tests store for Ctrl+Shift+P.
const KeyCombination ctrlShiftP{35, KeyCombination::command | KeyCombination::shift};
const KeyCombination altF1{122, KeyCombination::option};

// Every field away from its default.
AppConfiguration changedConfiguration()
{
    AppConfiguration config;
    config.slot1Format = CopyFormat::cmyk;
    config.slot2Format = CopyFormat::opengl;
    config.slot3Format = CopyFormat::oklch;
    config.slot4Format = CopyFormat::oklab;
    config.foregroundColorFormat = CopyFormat::rgb;
    config.backgroundColorFormat = CopyFormat::lab;
    // Slot 2 has no colour, which tests how an empty palette entry is written (only its id).
    config.myPalette = {{1, QStringLiteral("1A2B3C")}, {2, std::nullopt}, {3, QStringLiteral("FFF")}};
    config.isAlwaysOnTop = true;
    config.autoCopyHex = true;
    config.showContrastChecker = false;
    config.showAPCAContrast = true;
    config.autoApplyComplementary = true;
    config.windowOpacity = 0.35;
    config.appTheme = AppTheme::blackPink;
    config.hideMainWindowOnLaunch = true;
    config.launchAtLogin = true;
    config.trayIconStyle = TrayIconStyle::icon;
    config.shortcuts = QMap<QString, QByteArray>{{QStringLiteral("slot1"), ctrlShiftP.toJson()}};
    // Two own formats. slot2Template and backgroundColorTemplate refer to them by id, while
    // slot4Template refers to a preset, so both kinds of reference must survive a round trip.
    config.copyTemplates = QList<CopyTemplate>{{QStringLiteral("own-1"), QStringLiteral("Sass"), QStringLiteral("${name-slug}: #{hex};")},
                                               {QStringLiteral("own-2"), QStringLiteral("Swift"),
                                                QStringLiteral("Color(red: {rf}, green: {gf}, blue: {bf})")}};
    config.slot2Template = QStringLiteral("own-2");
    config.slot4Template = CopyTemplates::presets().at(3).id;
    config.backgroundColorTemplate = QStringLiteral("own-1");
    return config;
}

} // namespace

class TestAppConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // A new capture per test, released in cleanup, so log lines from one test do not reach the
    // next.
    void init() { m_quiet.emplace(); }
    void cleanup() { m_quiet.reset(); }

    void jsonForm();
    void strictDecoding_data();
    void strictDecoding();
    void exportReadsTheCurrentSettings();
    void importAppliesAndStoresEveryField();
    void importTurnsOnOnlyTheComplementWhenBothAreOn();
    void recordWithoutShortcutsKeepsThem();
    void recordFromBeforeTheFormatsKeepsThem();
    void recordFromBeforeTheAPCASwitchReadsItOff();
    void importShortcuts_data();
    void importShortcuts();

private:
    // Keeps the "SettingsManager: Init" of every construction off the output.
    std::optional<LogCapture> m_quiet;
};

void TestAppConfiguration::jsonForm()
{
    const AppConfiguration config = changedConfiguration();
    const QJsonObject json = config.toJson();

    // QJsonObject::keys() is sorted, so this list is alphabetical and must contain exactly these
    // 22 members.
    QCOMPARE(json.keys(),
             (QStringList{"appTheme", "autoApplyComplementary", "autoCopyHex", "backgroundColorFormat",
                          "backgroundColorTemplate", "copyTemplates", "foregroundColorFormat",
                          "hideMainWindowOnLaunch", "isAlwaysOnTop", "launchAtLogin", "myPalette", "shortcuts",
                          "showAPCAContrast", "showContrastChecker", "slot1Format", "slot2Format",
                          "slot2Template", "slot3Format", "slot4Format", "slot4Template", "trayIconStyle",
                          "windowOpacity"}));
    // The notations stay what an older Tintora reads; the formats sit beside them.
    QCOMPARE(json.value(QStringLiteral("slot2Template")).toString(), QStringLiteral("own-2"));
    QCOMPARE(json.value(QStringLiteral("copyTemplates")).toArray().at(0).toObject(),
             (QJsonObject{{"id", "own-1"}, {"name", "Sass"}, {"template", "${name-slug}: #{hex};"}}));
    QCOMPARE(json.value(QStringLiteral("slot2Format")).toString(), QStringLiteral("OpenGL"));
    QCOMPARE(json.value(QStringLiteral("slot3Format")).toString(), QStringLiteral("OKLCH"));
    QCOMPARE(json.value(QStringLiteral("slot4Format")).toString(), QStringLiteral("OKLab"));
    QCOMPARE(json.value(QStringLiteral("appTheme")).toString(), QStringLiteral("blackPink"));
    QCOMPARE(json.value(QStringLiteral("trayIconStyle")).toString(), QStringLiteral("Icon"));
    QCOMPARE(json.value(QStringLiteral("myPalette")).toArray().at(1).toObject().keys(), QStringList{"id"});
    // The key combination's JSON, as base64 text.
    QCOMPARE(json.value(QStringLiteral("shortcuts")).toObject().value(QStringLiteral("slot1")).toString(),
             QStringLiteral("eyJjYXJib25LZXlDb2RlIjozNSwiY2FyYm9uTW9kaWZpZXJzIjo3Njh9"));
    // Decoding what was encoded must give back an equal record, shortcuts included.
    QCOMPARE(AppConfiguration::fromJson(json), std::optional(config));

    // With shortcuts unset, the member is left out rather than written as null, and decoding gives
    // unset again.
    AppConfiguration withoutShortcuts = config;
    withoutShortcuts.shortcuts.reset();
    QVERIFY(!withoutShortcuts.toJson().contains(QStringLiteral("shortcuts")));
    QCOMPARE(AppConfiguration::fromJson(withoutShortcuts.toJson()), std::optional(withoutShortcuts));
}

void TestAppConfiguration::strictDecoding_data()
{
    QTest::addColumn<QString>("key");
    // An undefined value removes the member.
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("decodes");

    const QJsonValue removed(QJsonValue::Undefined);
    // The members added since the first records may be missing.
    const QStringList optional = {"shortcuts", "showAPCAContrast", "copyTemplates", "slot2Template", "slot4Template",
                                  "backgroundColorTemplate"};
    // Rows come from the encoded keys. A new member therefore gets a "missing means refused" row
    // automatically unless it is added to the optional list.
    for (const QString &key : changedConfiguration().toJson().keys())
        if (!optional.contains(key))
            QTest::addRow("%s missing", qPrintable(key)) << key << removed << false;

    QTest::newRow("shortcuts missing") << "shortcuts" << removed << true;
    QTest::newRow("shortcuts null") << "shortcuts" << QJsonValue(QJsonValue::Null) << true;
    QTest::newRow("extra member") << "colour" << QJsonValue(1) << true;
    // A whole number is accepted where a double is expected, but text holding a number is not.
    QTest::newRow("whole-number opacity") << "windowOpacity" << QJsonValue(1) << true;
    QTest::newRow("opacity as text") << "windowOpacity" << QJsonValue("1.0") << false;
    QTest::newRow("switch as number") << "autoCopyHex" << QJsonValue(1) << false;
    QTest::newRow("APCA switch as text") << "showAPCAContrast" << QJsonValue("true") << false;
    // Format, theme and tray names are matched with exact letter case, and a theme is named by its
    // id, not its display name.
    QTest::newRow("OK notations in small letters") << "slot3Format" << QJsonValue("oklch") << false;
    QTest::newRow("switch as text") << "launchAtLogin" << QJsonValue("true") << false;
    QTest::newRow("notation in small letters") << "slot1Format" << QJsonValue("hex") << false;
    QTest::newRow("unknown notation") << "backgroundColorFormat" << QJsonValue("XYZ") << false;
    QTest::newRow("theme by display name") << "appTheme" << QJsonValue("Midnight") << false;
    QTest::newRow("tray style in small letters") << "trayIconStyle" << QJsonValue("icon") << false;
    QTest::newRow("palette as object") << "myPalette" << QJsonValue(QJsonObject{{"id", 1}}) << false;
    QTest::newRow("palette with a bad slot")
        << "myPalette" << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"hex", "FFF"}}}) << false;
    QTest::newRow("shortcuts as list") << "shortcuts" << QJsonValue(QJsonArray{}) << false;
    QTest::newRow("shortcut not base64") << "shortcuts" << QJsonValue(QJsonObject{{"slot1", "not base64!"}}) << false;
    QTest::newRow("shortcut as number") << "shortcuts" << QJsonValue(QJsonObject{{"slot1", 35}}) << false;
    // An empty object decodes and means "no shortcuts", unlike a missing member, which means
    // unset.
    QTest::newRow("empty shortcuts") << "shortcuts" << QJsonValue(QJsonObject{}) << true;
    QTest::newRow("formats as object") << "copyTemplates" << QJsonValue(QJsonObject{}) << false;
    // A format a check refuses is left out; the record is still good.
    QTest::newRow("format with an unknown placeholder")
        << "copyTemplates" << QJsonValue(QJsonArray{QJsonObject{{"id", "x"}, {"name", "X"}, {"template", "{hexx}"}}})
        << true;
    QTest::newRow("format choice as number") << "slot2Template" << QJsonValue(2) << false;
}

// Starts from a full, valid record, so the single changed member alone decides whether decoding
// succeeds.
void TestAppConfiguration::strictDecoding()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, decodes);

    QJsonObject json = changedConfiguration().toJson();
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    QCOMPARE(AppConfiguration::fromJson(json).has_value(), decodes);
}

void TestAppConfiguration::exportReadsTheCurrentSettings()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    // A fresh store exports an empty map, not unset, so an export always carries a shortcuts
    // member.
    QCOMPARE(settings.exportConfiguration().shortcuts, std::optional(QMap<QString, QByteArray>()));

    // Slots are numbered from 1 here (3 reaches slot3Format), while palette colours are indexed
    // from 0.
    settings.saveSlotFormat(3, CopyFormat::cmyk);
    settings.saveMyPaletteColor(0, QStringLiteral("1A2B3C"));
    settings.setWindowOpacity(0.5);
    settings.saveAppTheme(AppTheme::pink);
    settings.shortcuts().setCombination(QStringLiteral("myPalette2"), altF1);
    // slot9 is no shortcut name, so the export lists only myPalette2.
    settings.shortcuts().setCombination(QStringLiteral("slot9"), ctrlShiftP);

    const AppConfiguration config = settings.exportConfiguration();
    QCOMPARE(config.slot3Format, CopyFormat::cmyk);
    QCOMPARE(config.myPalette, settings.myPalette());
    QCOMPARE(config.windowOpacity, 0.5);
    QCOMPARE(config.appTheme, AppTheme::pink);
    QCOMPARE(config.showContrastChecker, true);
    QCOMPARE(config.shortcuts, std::optional(QMap<QString, QByteArray>{{"myPalette2", altF1.toJson()}}));
}

void TestAppConfiguration::importAppliesAndStoresEveryField()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    // The library and the tutorial flag are not part of the record. They must come through the
    // import and a reopen untouched.
    settings.addToLibrary(QStringLiteral("Kept"), Palettes::defaultMyPalette());
    settings.setHasSeenTutorial(true);
    const QList<LibraryPalette> library = settings.libraryPalettes();
    QSignalSpy changed(&settings, &SettingsManager::changed);
    const AppConfiguration config = changedConfiguration();

    settings.importConfiguration(config);

    QVERIFY(changed.count() > 0);
    QCOMPARE(settings.exportConfiguration(), config);
    // Importing launchAtLogin also reaches the shared launch-at-login manager, not only the store.
    QVERIFY(LaunchAtLoginManager::shared().isEnabled());
    // A second store and manager read from the same file, so the checks cover what was written,
    // not what is held in memory.
    const auto reopened = preferences.reopened();
    const SettingsManager next(*reopened);
    QCOMPARE(next.exportConfiguration(), config);
    QCOMPARE(next.libraryPalettes(), library);
    QVERIFY(next.hasSeenTutorial());
}

// A record with both switches on is imported with only the complement on. This is the same pair
// changedConfiguration uses, so exporting it gives back an equal record.
void TestAppConfiguration::importTurnsOnOnlyTheComplementWhenBothAreOn()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    AppConfiguration config;
    config.showContrastChecker = true;
    config.autoApplyComplementary = true;

    settings.importConfiguration(config);
    QCOMPARE(settings.showContrastChecker(), false);
    QCOMPARE(settings.autoApplyComplementary(), true);
}

// A missing APCA member decodes as false, and importing it overwrites a stored true. The other
// fields, like slot3Format, are still applied.
void TestAppConfiguration::recordFromBeforeTheAPCASwitchReadsItOff()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.setShowAPCAContrast(true);
    QJsonObject json = changedConfiguration().toJson();
    json.remove(QStringLiteral("showAPCAContrast"));
    const auto config = AppConfiguration::fromJson(json);
    QVERIFY(config);
    QCOMPARE(config->showAPCAContrast, false);

    settings.importConfiguration(*config);
    QCOMPARE(settings.showAPCAContrast(), false);
    QCOMPARE(settings.slot3Format(), CopyFormat::oklch);
}

// Before the import, slot 1 uses an own format that the record never mentions. Afterwards the own
// format list is kept, but the slots no longer name a format, taking the record's notations
// instead.
void TestAppConfiguration::recordFromBeforeTheFormatsKeepsThem()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    const CopyTemplate own{QStringLiteral("mine"), QStringLiteral("Mine"), QStringLiteral("{HEX}")};
    // An empty result is what the test takes as a successful save.
    QCOMPARE(settings.saveCopyTemplate(own), std::nullopt);
    settings.saveSlotTemplate(1, own.id);
    QJsonObject json = changedConfiguration().toJson();
    for (const char *key : {"copyTemplates", "slot2Template", "slot4Template", "backgroundColorTemplate"})
        json.remove(QLatin1StringView(key));
    const auto config = AppConfiguration::fromJson(json);
    QVERIFY(config);
    QCOMPARE(config->copyTemplates, std::nullopt);

    settings.importConfiguration(*config);
    // The formats stay; the slots take the record's notations.
    QCOMPARE(settings.copyTemplates(), QList<CopyTemplate>{own});
    QCOMPARE(settings.slotChoice(1), (CopyChoice{CopyFormat::cmyk, std::nullopt}));
    QCOMPARE(settings.slotChoice(2), (CopyChoice{CopyFormat::opengl, std::nullopt}));
}

// With no shortcuts member, the stored combination survives while the rest of the record, such as
// slot1Format, is applied.
void TestAppConfiguration::recordWithoutShortcutsKeepsThem()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.shortcuts().setCombination(QStringLiteral("foregroundColor"), ctrlShiftP);
    QJsonObject json = changedConfiguration().toJson();
    json.remove(QStringLiteral("shortcuts"));
    const auto config = AppConfiguration::fromJson(json);
    QVERIFY(config);

    settings.importConfiguration(*config);
    QCOMPARE(settings.slot1Format(), CopyFormat::cmyk);
    QCOMPARE(settings.shortcuts().combination(QStringLiteral("foregroundColor")), std::optional(ctrlShiftP));
}

// The bytes are a combination's JSON. Plain text such as "Alt+F1" is refused.
void TestAppConfiguration::importShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("applied");

    QTest::newRow("known name") << "slot4" << altF1.toJson() << true;
    QTest::newRow("replaces a combination") << "foregroundColor" << altF1.toJson() << true;
    // Only Tintora's twelve names: a record cannot add keys of its own.
    QTest::newRow("unknown name") << "slot9" << altF1.toJson() << false;
    QTest::newRow("name in other letter case") << "Slot4" << altF1.toJson() << false;
    QTest::newRow("undecodable combination") << "foregroundColor" << QByteArray("Alt+F1") << false;
}

// foregroundColor is set first, so a refused row must leave it unchanged and an applied row must
// replace or add exactly one entry. For names ShortcutTypes::fromName does not know, the store
// must also hold no key for them.
void TestAppConfiguration::importShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, applied);

    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.shortcuts().setCombination(QStringLiteral("foregroundColor"), ctrlShiftP);
    const QMap<QString, QByteArray> before = settings.exportShortcuts();

    settings.importShortcuts({{name, bytes}});

    QMap<QString, QByteArray> expected = before;
    if (applied)
        expected.insert(name, bytes);
    QCOMPARE(settings.exportShortcuts(), expected);
    if (!ShortcutTypes::fromName(name))
        QVERIFY(!preferences.store().contains(ShortcutStore::preferencesKey(name)));
}

// Runs under a QCoreApplication, as the settings code needs no GUI here.
QTEST_GUILESS_MAIN(TestAppConfiguration)
#include "tst_appconfiguration.moc"
