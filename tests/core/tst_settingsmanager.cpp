/*
 * Exercises SettingsManager against a throwaway preferences file held by TempPreferences. The
 * tests check first-start defaults, how stored text is parsed and clamped, which setters write and
 * signal, and how copy templates and palettes merge across processes. Most tests build a manager
 * on preferences.store(), act on it, then read the outcome back, either through
 * preferences.reopened(), a new store over the same file, or through NextStart, which puts a
 * second manager on such a store as a later launch would. Other processes are modelled by their
 * own PreferencesStore on filePath(), whose writes the app's store only takes in after reload().
 * Every test function runs between init and cleanup, which create and drop the m_quiet log
 * capture.
 */
#include "platform/launchatloginmanager.h"
#include "settings/settingsmanager.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// These helpers wrap enum values in QVariant so data rows can hold them in a QVariant column and
// compare them with what QObject::property returns.
QVariant format(CopyFormat f) { return QVariant::fromValue(f); }
QVariant theme(AppTheme t) { return QVariant::fromValue(t); }
QVariant trayStyle(TrayIconStyle s) { return QVariant::fromValue(s); }

// The settings a test changes, as a later start reads them.
struct NextStart {
    // Members are built in declaration order, so store exists before settings dereferences it;
    // swapping the two member lines would hand SettingsManager a null pointer.
    explicit NextStart(TempPreferences &preferences) : store(preferences.reopened()), settings(*store) { }
    std::unique_ptr<PreferencesStore> store;
    SettingsManager settings;
};

} // namespace

class TestSettingsManager : public QObject
{
    Q_OBJECT

private slots:
    // A fresh capture for each test function; cleanup drops it so no capture outlives its test.
    void init() { m_quiet.emplace(); }
    void cleanup() { m_quiet.reset(); }
    void firstStartGivesTheDefaults();
    void readsStoredValues_data();
    void readsStoredValues();
    void everySettingIsWrittenAtOnce();
    void unstoredSettingsStayOutOfThePreferences();
    void settersAnnounceOnlyChanges();
    void saveSlotFormatIgnoresOtherSlots_data();
    void saveSlotFormatIgnoresOtherSlots();
    void contrastCheckerAndComplementExcludeEachOther_data();
    void contrastCheckerAndComplementExcludeEachOther();
    void themeAssignmentAlwaysWritesAndNotifies();
    void importedOpacityStaysInTheSlidersRange_data();
    void importedOpacityStaysInTheSlidersRange();
    void desktopAppearanceRedrawsOnlyTheSystemTheme_data();
    void desktopAppearanceRedrawsOnlyTheSystemTheme();
    void launchAtLoginIsTheAutostartEntry();
    void palettesWrittenByAnotherProcessSurviveTheNextSave_data();
    void palettesWrittenByAnotherProcessSurviveTheNextSave();
    void libraryEditStartsFromTheFile();
    void settingsWrittenByAnotherProcessAreTakenIn();
    void unreadableValuesAreNamed_data();
    void unreadableValuesAreNamed();
    void unreadableValueIsKeptBeforeItsKeyIsWritten_data();
    void unreadableValueIsKeptBeforeItsKeyIsWritten();
    void copyFormatsOfOnesOwn();
    void copyFormatLimitsAndPresets();

private:
    // Keeps the "SettingsManager: Init" of every construction off the output.
    std::optional<LogCapture> m_quiet;
};

void TestSettingsManager::firstStartGivesTheDefaults()
{
    TempPreferences preferences;
    // This capture is made after m_quiet, and the comparison below expects the Init line to reach
    // this newer capture.
    LogCapture log;
    const SettingsManager settings(preferences.store());

    QCOMPARE(log.lines(), QStringList{"SettingsManager: Init"});
    QCOMPARE(settings.selectedSettingsTab(), 0);
    QCOMPARE(settings.slot1Format(), CopyFormat::hex);
    QCOMPARE(settings.slot2Format(), CopyFormat::rgb);
    QCOMPARE(settings.slot3Format(), CopyFormat::hsb);
    QCOMPARE(settings.slot4Format(), CopyFormat::lab);
    QCOMPARE(settings.foregroundColorFormat(), CopyFormat::hex);
    QCOMPARE(settings.backgroundColorFormat(), CopyFormat::hex);
    // The default palette is compared as a whole value, and the library starts with no entries.
    QCOMPARE(settings.myPalette(), Palettes::defaultMyPalette());
    QCOMPARE(settings.libraryPalettes(), QList<LibraryPalette>());
    QCOMPARE(settings.showContrastChecker(), true);
    QCOMPARE(settings.showAPCAContrast(), false);
    QCOMPARE(settings.isAlwaysOnTop(), false);
    QCOMPARE(settings.autoCopyHex(), false);
    QCOMPARE(settings.autoApplyComplementary(), false);
    QCOMPARE(settings.hasSeenTutorial(), false);
    QCOMPARE(settings.hideMainWindowOnLaunch(), false);
    QCOMPARE(settings.launchAtLogin(), false);
    QCOMPARE(settings.isFloatingPaletteLocked(), false);
    QCOMPARE(settings.isFloatingPaletteVisible(), false);
    // Full opacity is the default, the top of the range the opacity readers clamp to.
    QCOMPARE(settings.windowOpacity(), 1.0);
    QCOMPARE(settings.trayIconStyle(), TrayIconStyle::hex);
    QCOMPARE(settings.appTheme(), AppTheme::system);
    QVERIFY2(!QFile::exists(preferences.filePath()), "loading writes nothing back");
}

void TestSettingsManager::readsStoredValues_data()
{
    // Each row gives INI lines for the [General] group, the Q_PROPERTY name to read, and the value
    // that property must return.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("slot format") << QByteArray("Slot1Format=CMYK") << "slot1Format" << format(CopyFormat::cmyk);
    // An unrecognised name falls back to that slot's own default, rgb for slot 2, not to one
    // default shared by all slots.
    QTest::newRow("unknown slot format") << QByteArray("Slot2Format=Bogus") << "slot2Format" << format(CopyFormat::rgb);
    // Stored names are matched exactly: lowercase hex does not match HEX, so slot 2 keeps its rgb
    // default.
    QTest::newRow("raw values are case-sensitive")
        << QByteArray("Slot2Format=hex") << "slot2Format" << format(CopyFormat::rgb);
    QTest::newRow("slot 3") << QByteArray("Slot3Format=HSL") << "slot3Format" << format(CopyFormat::hsl);
    QTest::newRow("slot 4") << QByteArray("Slot4Format=OpenGL") << "slot4Format" << format(CopyFormat::opengl);
    QTest::newRow("OKLCH") << QByteArray("Slot1Format=OKLCH") << "slot1Format" << format(CopyFormat::oklch);
    // The foreground format lives under PrimaryColorFormat, so the stored key and the property
    // name differ.
    QTest::newRow("OKLab") << QByteArray("PrimaryColorFormat=OKLab") << "foregroundColorFormat"
                           << format(CopyFormat::oklab);
    // OKLAB in capitals is not OKLab, so slot 1 stays at its hex default.
    QTest::newRow("OKLab in capitals") << QByteArray("Slot1Format=OKLAB") << "slot1Format" << format(CopyFormat::hex);
    QTest::newRow("foreground under its own key")
        << QByteArray("PrimaryColorFormat=LAB") << "foregroundColorFormat" << format(CopyFormat::lab);
    QTest::newRow("background under its own key")
        << QByteArray("ComplementColorFormat=HSB") << "backgroundColorFormat" << format(CopyFormat::hsb);
    // Zero is not clamped up to 0.2 like other low values; it reads as the 1.0 default.
    QTest::newRow("opacity zero") << QByteArray("WindowOpacity=0") << "windowOpacity" << QVariant(1.0);
    QTest::newRow("opacity") << QByteArray("WindowOpacity=0.35") << "windowOpacity" << QVariant(0.35);
    // Kept within the slider's 0.2 to 1.0: a stored -5 would make the window
    // invisible, and would travel to other machines with the settings.
    QTest::newRow("opacity above the range") << QByteArray("WindowOpacity=1.5") << "windowOpacity" << QVariant(1.0);
    // Clamping works at both ends: 0.1 and -5 become the lower bound 0.2, while 1.5 and 1e308
    // become 1.0.
    QTest::newRow("opacity below the range") << QByteArray("WindowOpacity=0.1") << "windowOpacity" << QVariant(0.2);
    QTest::newRow("opacity negative") << QByteArray("WindowOpacity=-5") << "windowOpacity" << QVariant(0.2);
    QTest::newRow("opacity huge") << QByteArray("WindowOpacity=1e308") << "windowOpacity" << QVariant(1.0);
    // Text that does not parse, NaN and infinity all fall back to 1.0 rather than failing the
    // read.
    QTest::newRow("opacity not a number") << QByteArray("WindowOpacity=opaque") << "windowOpacity" << QVariant(1.0);
    QTest::newRow("opacity nan") << QByteArray("WindowOpacity=nan") << "windowOpacity" << QVariant(1.0);
    QTest::newRow("opacity infinite") << QByteArray("WindowOpacity=inf") << "windowOpacity" << QVariant(1.0);
    QTest::newRow("tray icon") << QByteArray("TrayIconStyle=Icon") << "trayIconStyle" << trayStyle(TrayIconStyle::icon);
    // Tray styles are stored capitalised, Icon, so the lowercase spelling reads as the hex
    // default.
    QTest::newRow("tray icon in small letters")
        << QByteArray("TrayIconStyle=icon") << "trayIconStyle" << trayStyle(TrayIconStyle::hex);
    // Themes are stored in lower camel case, the opposite of tray styles, so Dark reads as the
    // system default.
    QTest::newRow("theme") << QByteArray("AppTheme=midnightMoon") << "appTheme" << theme(AppTheme::midnightMoon);
    QTest::newRow("theme with a capital") << QByteArray("AppTheme=Dark") << "appTheme" << theme(AppTheme::system);
    QTest::newRow("contrast checker off")
        << QByteArray("ShowContrastChecker=false") << "showContrastChecker" << QVariant(false);
    QTest::newRow("always on top") << QByteArray("IsAlwaysOnTop=true") << "isAlwaysOnTop" << QVariant(true);
    QTest::newRow("auto copy") << QByteArray("AutoCopyHex=true") << "autoCopyHex" << QVariant(true);
    QTest::newRow("APCA contrast") << QByteArray("ShowAPCAContrast=true") << "showAPCAContrast" << QVariant(true);
    QTest::newRow("tutorial seen") << QByteArray("HasSeenTutorial=true") << "hasSeenTutorial" << QVariant(true);
    QTest::newRow("palette locked") << QByteArray("FloatingPaletteLocked=true") << "isFloatingPaletteLocked"
                                    << QVariant(true);
    // This is the one key that starts with a lowercase letter; the capitalised spelling is a
    // different key and reads as false.
    QTest::newRow("hide main window") << QByteArray("hideMainWindowOnLaunch=true") << "hideMainWindowOnLaunch"
                                      << QVariant(true);
    QTest::newRow("hide main window, other key case")
        << QByteArray("HideMainWindowOnLaunch=true") << "hideMainWindowOnLaunch" << QVariant(false);
    // Both switches on as stored are not reconciled at start.
    QTest::newRow("both switches, contrast") << QByteArray("ShowContrastChecker=true\nAutoApplyComplementary=true")
                                             << "showContrastChecker" << QVariant(true);
    // Same input as the row above, read through the other property, so each switch is checked to
    // keep its stored true.
    QTest::newRow("both switches, complement") << QByteArray("ShowContrastChecker=true\nAutoApplyComplementary=true")
                                               << "autoApplyComplementary" << QVariant(true);
}

void TestSettingsManager::readsStoredValues()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, field);
    QFETCH(QVariant, value);

    // Wrapping the fetched lines in a [General] header with a trailing newline makes a complete
    // INI file.
    TempPreferences preferences("[General]\n" + lines + '\n');
    const SettingsManager settings(preferences.store());
    // property() takes a C string; a misspelled field yields an invalid QVariant and fails this
    // comparison instead of the build.
    QCOMPARE(settings.property(field.toLatin1().constData()), value);
}

void TestSettingsManager::everySettingIsWrittenAtOnce()
{
    TempPreferences preferences;
    {
        // The manager is destroyed at the closing brace, so all checks below read a file that no
        // live manager holds.
        SettingsManager settings(preferences.store());
        settings.saveSlotFormat(1, CopyFormat::cmyk);
        settings.saveSlotFormat(2, CopyFormat::oklch);
        settings.saveSlotFormat(3, CopyFormat::opengl);
        settings.saveSlotFormat(4, CopyFormat::rgb);
        settings.saveForegroundColorFormat(CopyFormat::hsl);
        settings.saveBackgroundColorFormat(CopyFormat::lab);
        settings.setIsAlwaysOnTop(true);
        settings.setAutoCopyHex(true);
        settings.setShowAPCAContrast(true);
        // Turning the complement on also turns the contrast checker off, which is why
        // ShowContrastChecker is expected false below though it is never set.
        settings.saveAutoApplyComplementary(true);
        settings.setHasSeenTutorial(true);
        settings.setWindowOpacity(0.35);
        settings.setHideMainWindowOnLaunch(true);
        settings.saveTrayIconStyle(TrayIconStyle::icon);
        settings.setIsFloatingPaletteLocked(true);
        settings.saveAppTheme(AppTheme::peachFuzz);
    }

    // reopened() opens the file again through a new store, so these values come from what was
    // written.
    const auto stored = preferences.reopened();
    // Formats are written with their display spelling, such as CMYK and OpenGL, the same text the
    // reader accepts.
    QCOMPARE(stored->string(QStringLiteral("Slot1Format")), QStringLiteral("CMYK"));
    QCOMPARE(stored->string(QStringLiteral("Slot2Format")), QStringLiteral("OKLCH"));
    QCOMPARE(stored->string(QStringLiteral("Slot3Format")), QStringLiteral("OpenGL"));
    QCOMPARE(stored->string(QStringLiteral("Slot4Format")), QStringLiteral("RGB"));
    QCOMPARE(stored->string(QStringLiteral("PrimaryColorFormat")), QStringLiteral("HSL"));
    QCOMPARE(stored->string(QStringLiteral("ComplementColorFormat")), QStringLiteral("LAB"));
    QCOMPARE(stored->string(QStringLiteral("TrayIconStyle")), QStringLiteral("Icon"));
    QCOMPARE(stored->string(QStringLiteral("AppTheme")), QStringLiteral("peachFuzz"));
    QCOMPARE(stored->number(QStringLiteral("WindowOpacity")), 0.35);
    // Listing hideMainWindowOnLaunch here pins its lowercase first letter alongside the
    // capitalised keys.
    for (const char *key : {"IsAlwaysOnTop", "AutoCopyHex", "ShowAPCAContrast", "AutoApplyComplementary",
                            "HasSeenTutorial", "hideMainWindowOnLaunch", "FloatingPaletteLocked"})
        QVERIFY2(stored->boolean(QString::fromLatin1(key)), key);
    QCOMPARE(stored->boolean(QStringLiteral("ShowContrastChecker")), false);

    // A second manager on the reopened file checks that what was written reads back as the same
    // settings.
    const NextStart next(preferences);
    QCOMPARE(next.settings.slot1Format(), CopyFormat::cmyk);
    QCOMPARE(next.settings.slot2Format(), CopyFormat::oklch);
    QCOMPARE(next.settings.slot3Format(), CopyFormat::opengl);
    QVERIFY(next.settings.showAPCAContrast());
    QCOMPARE(next.settings.foregroundColorFormat(), CopyFormat::hsl);
    QCOMPARE(next.settings.backgroundColorFormat(), CopyFormat::lab);
    QCOMPARE(next.settings.windowOpacity(), 0.35);
    QCOMPARE(next.settings.trayIconStyle(), TrayIconStyle::icon);
    QCOMPARE(next.settings.appTheme(), AppTheme::peachFuzz);
    QCOMPARE(next.settings.showContrastChecker(), false);
    QCOMPARE(next.settings.autoApplyComplementary(), true);
}

void TestSettingsManager::importedOpacityStaysInTheSlidersRange_data()
{
    // Each row is an opacity placed in the exported record and the opacity expected once it is
    // imported.
    QTest::addColumn<double>("imported");
    QTest::addColumn<double>("applied");

    QTest::newRow("in range") << 0.35 << 0.35;
    QTest::newRow("negative") << -5.0 << 0.2;
    QTest::newRow("huge") << 1e308 << 1.0;
    QTest::newRow("not a number") << std::nan("") << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
    // An imported zero follows the same rule as a stored zero and becomes 1.0, not the lower
    // bound.
    QTest::newRow("zero") << 0.0 << 1.0;
}

void TestSettingsManager::importedOpacityStaysInTheSlidersRange()
{
    QFETCH(double, imported);
    QFETCH(double, applied);

    // A downloaded record reaches the settings through the same import.
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    // Starting from the current export keeps every other field as it is, so the import differs
    // only in opacity.
    AppConfiguration config = settings.exportConfiguration();
    config.windowOpacity = imported;
    settings.importConfiguration(config);

    QCOMPARE(settings.windowOpacity(), applied);
    // The clamped value, not the imported one, is what the export returns and what reaches the
    // file.
    QCOMPARE(settings.exportConfiguration().windowOpacity, applied);
    QCOMPARE(preferences.reopened()->number(QStringLiteral("WindowOpacity")), applied);
}

void TestSettingsManager::unstoredSettingsStayOutOfThePreferences()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    // Tab, floating palette visibility and launch at login are not kept in the preferences, so
    // none of these setters may create the file.
    settings.setSelectedSettingsTab(2);
    settings.setIsFloatingPaletteVisible(true);
    settings.setLaunchAtLogin(true);
    // Switching launch at login on and off again ends with the shared autostart entry off.
    settings.setLaunchAtLogin(false);

    // On failure the message prints whatever the file holds.
    QVERIFY2(!QFile::exists(preferences.filePath()), preferences.contents().constData());
}

void TestSettingsManager::settersAnnounceOnlyChanges()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    const QMetaObject *meta = settings.metaObject();
    // Starting at propertyOffset skips QObject's own properties such as objectName, so only
    // SettingsManager's declared properties are walked.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        const QVariant before = property.read(&settings);
        QVariant changed;
        // The new value is chosen by type: bools flip, ints step by one, doubles become 0.35, and
        // every other type gets the dark theme.
        switch (before.typeId()) {
        case QMetaType::Bool: changed = !before.toBool(); break;
        case QMetaType::Int: changed = before.toInt() + 1; break;
        // 0.35 lies inside the 0.2 to 1.0 clamp and differs from the 1.0 default, so the read-back
        // must equal what was written.
        case QMetaType::Double: changed = 0.35; break;
        default: changed = theme(AppTheme::dark); break;
        }
        // The spy is attached after before is read, so it counts only the two writes below.
        QSignalSpy spy(&settings, property.notifySignal());
        QVERIFY2(property.write(&settings, changed), property.name());
        QCOMPARE(property.read(&settings), changed);
        // Writing the same value again must not emit, which is why exactly one signal is expected.
        QVERIFY2(property.write(&settings, changed), property.name());
        QVERIFY2(spy.count() == 1, property.name());
    }
}

void TestSettingsManager::saveSlotFormatIgnoresOtherSlots_data()
{
    QTest::addColumn<int>("slot");
    // Slots are numbered 1 to 4; 0, 5 and -1 lie just outside at either end.
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void TestSettingsManager::saveSlotFormatIgnoresOtherSlots()
{
    QFETCH(int, slot);
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    QSignalSpy spy(&settings, &SettingsManager::changed);

    settings.saveSlotFormat(slot, CopyFormat::cmyk);
    // cmyk is no slot's default, so finding it in any slot would mean the out-of-range call
    // changed one.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(settings.slotFormat(i) != CopyFormat::cmyk);
    // An ignored slot emits nothing and, as the next check shows, creates no file.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!QFile::exists(preferences.filePath()));
}

void TestSettingsManager::contrastCheckerAndComplementExcludeEachOther_data()
{
    // stored is the starting file, saveContrast picks which saver is called, value is what it is
    // given, and contrast and complement are the results expected now and after a restart.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("saveContrast");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<bool>("complement");

    const QByteArray contrastOn("ShowContrastChecker=true\nAutoApplyComplementary=false");
    const QByteArray complementOn("ShowContrastChecker=false\nAutoApplyComplementary=true");
    const QByteArray both("ShowContrastChecker=true\nAutoApplyComplementary=true");
    // Traced: from contrastOn, saving the complement as true leaves checker false and complement
    // true.
    QTest::newRow("complement on turns the checker off") << contrastOn << false << true << false << true;
    QTest::newRow("complement off leaves the checker") << contrastOn << false << false << true << false;
    QTest::newRow("checker on turns the complement off") << complementOn << true << true << true << false;
    QTest::newRow("checker off leaves the complement") << complementOn << true << false << false << true;
    // With both stored true, whichever switch is saved on wins and clears the other.
    QTest::newRow("both stored, checker on") << both << true << true << true << false;
    QTest::newRow("both stored, complement on") << both << false << true << false << true;
}

void TestSettingsManager::contrastCheckerAndComplementExcludeEachOther()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, saveContrast);
    QFETCH(bool, value);
    QFETCH(bool, contrast);
    QFETCH(bool, complement);

    TempPreferences preferences("[General]\n" + stored + '\n');
    SettingsManager settings(preferences.store());
    if (saveContrast)
        settings.saveShowContrastChecker(value);
    else
        settings.saveAutoApplyComplementary(value);

    QCOMPARE(settings.showContrastChecker(), contrast);
    QCOMPARE(settings.autoApplyComplementary(), complement);
    // NextStart confirms that the switch turned off was written to the file, not only changed in
    // memory.
    const NextStart next(preferences);
    QCOMPARE(next.settings.showContrastChecker(), contrast);
    QCOMPARE(next.settings.autoApplyComplementary(), complement);
}

void TestSettingsManager::themeAssignmentAlwaysWritesAndNotifies()
{
    TempPreferences preferences("[General]\nAppTheme=dark\n");
    SettingsManager settings(preferences.store());
    QSignalSpy changed(&settings, &SettingsManager::changed);
    QSignalSpy themeChanged(&settings, &SettingsManager::appThemeChanged);

    // Set by hand (another process, not yet announced) to another value, then
    // assigned the theme it already has.
    PreferencesStore(preferences.filePath()).setString(QStringLiteral("AppTheme"), QStringLiteral("light"));
    // Assigning the theme the manager already holds still writes the key and emits changed, while
    // appThemeChanged stays silent because the held value does not change.
    settings.setAppTheme(AppTheme::dark);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(themeChanged.count(), 0);
    // The file is back at dark, replacing the light written behind the manager's back.
    QCOMPARE(preferences.reopened()->string(QStringLiteral("AppTheme")), QStringLiteral("dark"));

    // A real change emits both signals, bringing changed to two and appThemeChanged to one.
    settings.saveAppTheme(AppTheme::matchaLatte);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(themeChanged.count(), 1);
}

void TestSettingsManager::desktopAppearanceRedrawsOnlyTheSystemTheme_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("redraws");
    // Only the system theme follows the desktop, so only it emits changed; fixed themes expect no
    // signal.
    QTest::newRow("system") << QByteArray("AppTheme=system") << 1;
    QTest::newRow("dark") << QByteArray("AppTheme=dark") << 0;
    QTest::newRow("light") << QByteArray("AppTheme=light") << 0;
}

void TestSettingsManager::desktopAppearanceRedrawsOnlyTheSystemTheme()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, redraws);
    TempPreferences preferences("[General]\n" + stored + '\n');
    SettingsManager settings(preferences.store());
    QSignalSpy spy(&settings, &SettingsManager::changed);
    // The slot is invoked directly on the manager, and the spy counts what it emits.
    settings.systemAppearanceChanged();
    QCOMPARE(spy.count(), redraws);
}

void TestSettingsManager::launchAtLoginIsTheAutostartEntry()
{
    TempPreferences preferences;
    // The autostart entry is switched on before construction, and the manager reports it although
    // the preferences file is empty.
    LaunchAtLoginManager::shared().setEnabled(true);
    SettingsManager settings(preferences.store());
    QVERIFY(settings.launchAtLogin());

    // Turning it off clears the shared entry, and a new manager on the same store reads it as off;
    // the entry is left disabled afterwards.
    settings.setLaunchAtLogin(false);
    QVERIFY(!LaunchAtLoginManager::shared().isEnabled());
    QVERIFY(!SettingsManager(preferences.store()).launchAtLogin());
}

void TestSettingsManager::palettesWrittenByAnotherProcessSurviveTheNextSave_data()
{
    // When the app hears of the other process's write: before its next
    // palette save, after it, or never (no running-app socket).
    QTest::addColumn<bool>("announcedFirst");
    // Each row decides whether reload() runs before the app's own palette save, after it, or not
    // at all.
    QTest::addColumn<bool>("announcedAfterwards");

    QTest::newRow("announced, then saved") << true << false;
    QTest::newRow("saved, then announced") << false << true;
    QTest::newRow("never announced") << false << false;
}

void TestSettingsManager::palettesWrittenByAnotherProcessSurviveTheNextSave()
{
    QFETCH(bool, announcedFirst);
    QFETCH(bool, announcedAfterwards);
    TempPreferences preferences;
    // The app adds its palette first, so the library order expected later is Mine, then Imported.
    SettingsManager app(preferences.store());
    app.addToLibrary(QStringLiteral("Mine"), Palettes::defaultMyPalette());

    // The command line, a process of its own with its own store, adds one
    // palette and fills a slot.
    {
        // A separate store and manager over the same file; leaving the braces destroys both.
        PreferencesStore other(preferences.filePath());
        SettingsManager commandLine(other);
        commandLine.addToLibrary(QStringLiteral("Imported"), Palettes::defaultMyPalette());
        // The other process fills slot 4 while the app fills slot 0, so keeping both requires
        // merging what each wrote.
        commandLine.saveMyPaletteColor(4, QStringLiteral("ABCDEF"));
    }
    if (announcedFirst)
        preferences.store().reload();
    // The app fills another slot, then hears of the change if it does.
    app.saveMyPaletteColor(0, QStringLiteral("123456"));
    if (announcedAfterwards)
        preferences.store().reload();
    QCOMPARE(app.libraryPalettes().size(), 2);
    QCOMPARE(app.myPalette().at(4).hex, QStringLiteral("ABCDEF"));

    // Its next library change keeps the import.
    app.renameLibraryPalette(app.libraryPalettes().at(0).id, QStringLiteral("Still mine"));
    // reread uses a fresh store, so it shows only what reached the file.
    SettingsManager reread(*preferences.reopened());
    QCOMPARE(reread.libraryPalettes().size(), 2);
    QCOMPARE(reread.libraryPalettes().at(0).name, QStringLiteral("Still mine"));
    QCOMPARE(reread.libraryPalettes().at(1).name, QStringLiteral("Imported"));
    QCOMPARE(reread.myPalette().at(0).hex, QStringLiteral("123456"));
    QCOMPARE(reread.myPalette().at(4).hex, QStringLiteral("ABCDEF"));
    // The live manager and the reread one must agree on the whole library and the whole palette.
    QCOMPARE(app.libraryPalettes(), reread.libraryPalettes());
    QCOMPARE(app.myPalette(), reread.myPalette());
}

void TestSettingsManager::libraryEditStartsFromTheFile()
{
    // Deleted elsewhere, then renamed here: it stays deleted; a palette added
    // elsewhere is there after a deletion here.
    TempPreferences preferences;
    SettingsManager app(preferences.store());
    app.addToLibrary(QStringLiteral("One"), Palettes::defaultMyPalette());
    app.addToLibrary(QStringLiteral("Two"), Palettes::defaultMyPalette());
    // Both ids are taken before the other process edits the file.
    const QUuid one = app.libraryPalettes().at(0).id;
    const QUuid two = app.libraryPalettes().at(1).id;
    {
        PreferencesStore other(preferences.filePath());
        SettingsManager commandLine(other);
        // The other process deletes One and adds Three, leaving Two and Three in the file.
        commandLine.deleteFromLibrary(one);
        commandLine.addToLibrary(QStringLiteral("Three"), Palettes::defaultMyPalette());
    }
    // One is already gone from the file, and renaming it here must not bring it back.
    app.renameLibraryPalette(one, QStringLiteral("Renamed"));
    // Deleting Two leaves only Three, both in the file and in the app's own list.
    app.deleteFromLibrary(two);

    QStringList names;
    for (const LibraryPalette &palette : SettingsManager(*preferences.reopened()).libraryPalettes())
        names << palette.name;
    QCOMPARE(names, QStringList{QStringLiteral("Three")});
    QCOMPARE(app.libraryPalettes().size(), 1);
}

void TestSettingsManager::settingsWrittenByAnotherProcessAreTakenIn()
{
    TempPreferences preferences;
    SettingsManager app(preferences.store());
    QSignalSpy theme(&app, &SettingsManager::appThemeChanged);
    QSignalSpy changed(&app, &SettingsManager::changed);

    // A record pulled from the account by the command line.
    AppConfiguration pulled = app.exportConfiguration();
    pulled.appTheme = AppTheme::midnightMoon;
    pulled.slot2Format = CopyFormat::opengl;
    pulled.foregroundColorFormat = CopyFormat::cmyk;
    pulled.isAlwaysOnTop = true;
    pulled.showContrastChecker = false;
    pulled.autoApplyComplementary = true;
    pulled.windowOpacity = 0.6;
    pulled.trayIconStyle = TrayIconStyle::icon;
    {
        PreferencesStore other(preferences.filePath());
        // A temporary manager over the second store imports the record and writes it to the file.
        SettingsManager(other).importConfiguration(pulled);
    }
    // Only after reload() does the app take in the file; the one theme change is expected to emit
    // appThemeChanged once.
    preferences.store().reload();

    QCOMPARE(theme.size(), 1);
    QVERIFY(!changed.isEmpty());
    const AppConfiguration now = app.exportConfiguration();
    QCOMPARE(now.appTheme, AppTheme::midnightMoon);
    QCOMPARE(now.slot2Format, CopyFormat::opengl);
    // slotFormat(2) is checked as well as the export, so both ways of reading see the new value.
    QCOMPARE(app.slotFormat(2), CopyFormat::opengl);
    QCOMPARE(now.foregroundColorFormat, CopyFormat::cmyk);
    QVERIFY(now.isAlwaysOnTop);
    QVERIFY(!now.showContrastChecker);
    QVERIFY(now.autoApplyComplementary);
    QCOMPARE(now.windowOpacity, 0.6);
    QCOMPARE(now.trayIconStyle, TrayIconStyle::icon);

    // An opacity another program wrote out of range reads as the sliders allow.
    PreferencesStore(preferences.filePath()).setDouble(SettingsManager::opacityKey, 7);
    preferences.store().reload();
    QCOMPARE(app.windowOpacity(), 1.0);
}

void TestSettingsManager::unreadableValuesAreNamed_data()
{
    // Each row is the [General] lines, then the record keys and library keys expected to be
    // reported as unreadable.
    QTest::addColumn<QByteArray>("lines");
    // The keys whose fallback an upload of the record, or of the library,
    // would carry in place of what is stored.
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("library");

    const QByteArray variant = R"(@Variant(\0\0\0\x7f\0\0\0\x5QJunk))";
    // palette, brand and shortcut are values that read cleanly, as the all readable row expects.
    const QByteArray palette = R"x("@ByteArray([{\"id\":1,\"hex\":\"ABCDEF\"}])")x";
    const QByteArray brand =
        R"x("@ByteArray([{\"id\":\"6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01\",\"name\":\"A\",\"colors\":[]}])")x";
    const QByteArray shortcut = R"("{\"carbonKeyCode\":35,\"carbonModifiers\":768}")";
    QTest::newRow("all readable") << "AppTheme=dark\nMyPaletteColors=" + palette + "\nPaletteLibrary=" + brand
            + "\nShortcut_slot1=" + shortcut
                                  << QStringList() << QStringList();
    QTest::newRow("nothing stored") << QByteArray() << QStringList() << QStringList();
    // The expected list names IsAlwaysOnTop before AppTheme, the reverse of the order in the file.
    QTest::newRow("a setting of another program's type") << "AppTheme=" + variant + "\nIsAlwaysOnTop=" + variant
                                                         << QStringList{"IsAlwaysOnTop", "AppTheme"} << QStringList();
    // Not in the record: an upload carries nothing of it.
    QTest::newRow("tutorial") << "HasSeenTutorial=" + variant << QStringList() << QStringList();
    // Read as the default by rule, not for want of reading it.
    QTest::newRow("a theme this version lacks") << QByteArray("AppTheme=solarized") << QStringList() << QStringList();
    QTest::newRow("My Palette") << QByteArray("MyPaletteColors=garbage") << QStringList{"MyPaletteColors"}
                                << QStringList();
    // Only the bad shortcut is named; the readable one beside it is not.
    QTest::newRow("a shortcut") << QByteArray("Shortcut_slot2=garbage\nShortcut_slot1=") + shortcut
                                << QStringList{"Shortcut_slot2"} << QStringList();
    QTest::newRow("copy formats") << QByteArray("CopyTemplates=garbage") << QStringList{"CopyTemplates"}
                                  << QStringList();
    // A single entry that does not read is enough for the whole CopyTemplates key to be named.
    QTest::newRow("one of the copy formats")
        << QByteArray(R"x(CopyTemplates="@ByteArray([{\"id\":\"a\",\"name\":\"A\",\"template\":\"{x}\"}])")x")
        << QStringList{"CopyTemplates"} << QStringList();
    // Library problems are reported apart from the record: PaletteLibrary is expected only in the
    // library list.
    QTest::newRow("one palette of the library")
        << QByteArray(R"x(PaletteLibrary="@ByteArray([{\"id\":\"x\",\"name\":\"B\",\"colors\":[]}])")x")
        << QStringList() << QStringList{"PaletteLibrary"};
}

void TestSettingsManager::unreadableValuesAreNamed()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, record);
    QFETCH(QStringList, library);

    TempPreferences preferences("[General]\n" + lines + '\n');
    // The reporting works on a const manager that has only loaded the file.
    const SettingsManager settings(preferences.store());
    QCOMPARE(settings.unreadableConfigurationKeys(), record);
    QCOMPARE(settings.unreadableLibraryKeys(), library);
}

void TestSettingsManager::unreadableValueIsKeptBeforeItsKeyIsWritten_data()
{
    QTest::addColumn<QString>("key");
    // A std::function column lets each row carry the call that writes its key.
    QTest::addColumn<std::function<void(SettingsManager &)>>("change");

    QTest::newRow("theme") << "AppTheme" << std::function<void(SettingsManager &)>([](SettingsManager &s) {
        s.saveAppTheme(AppTheme::dark);
    });
    QTest::newRow("switch") << "IsAlwaysOnTop" << std::function<void(SettingsManager &)>([](SettingsManager &s) {
        s.setIsAlwaysOnTop(true);
    });
    QTest::newRow("opacity") << "WindowOpacity" << std::function<void(SettingsManager &)>([](SettingsManager &s) {
        s.setWindowOpacity(0.5);
    });
    QTest::newRow("copy formats") << "CopyTemplates" << std::function<void(SettingsManager &)>([](SettingsManager &s) {
        s.saveCopyTemplate({QString(), QStringLiteral("Mine"), QStringLiteral("{hex}")});
    });
    // Choosing the first preset for slot 2 writes the Slot2Template key.
    QTest::newRow("format choice") << "Slot2Template" << std::function<void(SettingsManager &)>([](SettingsManager &s) {
        s.saveSlotTemplate(2, CopyTemplates::presets().first().id);
    });
}

void TestSettingsManager::unreadableValueIsKeptBeforeItsKeyIsWritten()
{
    QFETCH(QString, key);
    QFETCH(std::function<void(SettingsManager &)>, change);

    // Another program's serialised type: this version reads the default.
    const QByteArray line = key.toLatin1() + R"(=@Variant(\0\0\0\x7f\0\0\0\x5QJunk))";
    TempPreferences preferences("[General]\n" + line + '\n');
    SettingsManager settings(preferences.store());
    // Each change writes exactly the key whose old value could not be read.
    change(settings);

    const QByteArray contents = preferences.contents();
    // The original line is expected to be copied unchanged into an [Unreadable] group when the key
    // is rewritten.
    QVERIFY2(contents.contains("[Unreadable]\n" + line + '\n'), contents.constData());
    // After the write, the key reads back cleanly.
    QVERIFY(!preferences.reopened()->isUnreadable(key));
}

void TestSettingsManager::copyFormatsOfOnesOwn()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    QSignalSpy formatsChanged(&settings, &SettingsManager::copyTemplatesChanged);
    QSignalSpy slot2Changed(&settings, &SettingsManager::slot2FormatChanged);

    // An empty id asks for a new template; nullopt means no error, and the name is stored trimmed
    // of its surrounding spaces.
    QCOMPARE(settings.saveCopyTemplate({QString(), QStringLiteral(" Swift "), QStringLiteral("{rf}")}), std::nullopt);
    QCOMPARE(settings.copyTemplates().size(), 1);
    CopyTemplate swift = settings.copyTemplates().first();
    // The saver assigns the id, which later saves and choices refer to.
    QVERIFY(!swift.id.isEmpty());
    QCOMPARE(swift.name, QStringLiteral("Swift"));
    QCOMPARE(formatsChanged.size(), 1);

    // The slot keeps its notation under the format.
    settings.saveSlotFormat(2, CopyFormat::cmyk);
    // Setting a format and then a template on slot 2 emits at least two slot2FormatChanged
    // signals, and the slot keeps cmyk alongside the template.
    settings.saveSlotTemplate(2, swift.id);
    QVERIFY(slot2Changed.size() >= 2);
    QCOMPARE(settings.slotChoice(2), (CopyChoice{CopyFormat::cmyk, swift}));
    QCOMPARE(settings.slotFormat(2), CopyFormat::cmyk);

    // Changed in place: whatever uses it follows.
    swift.name = QStringLiteral("Swift UI");
    swift.text = QStringLiteral("Color(red: {rf}, green: {gf}, blue: {bf})");
    // Saving with the existing id replaces the template in place, and the slot's label follows the
    // new name.
    QCOMPARE(settings.saveCopyTemplate(swift), std::nullopt);
    QCOMPARE(settings.slotChoice(2).label(), QStringLiteral("Swift UI"));
    // A restart reads the slot back with the edited template.
    QCOMPARE(NextStart(preferences).settings.slotChoice(2), (CopyChoice{CopyFormat::cmyk, swift}));

    // A preset over the foreground box, a notation chosen again drops it.
    const CopyTemplate qt = CopyTemplates::presets().last();
    // The choice's format member then holds the preset.
    settings.saveForegroundColorTemplate(qt.id);
    QCOMPARE(settings.foregroundColorChoice().format, std::optional(qt));
    // Saving a plain notation afterwards clears the template from the foreground choice.
    settings.saveForegroundColorFormat(CopyFormat::rgb);
    QCOMPARE(settings.foregroundColorChoice(), (CopyChoice{CopyFormat::rgb, std::nullopt}));

    // Deleted: the slot goes back to its notation, also at the next start.
    settings.deleteCopyTemplate(swift.id);
    QVERIFY(settings.copyTemplates().isEmpty());
    QCOMPARE(settings.slotChoice(2), (CopyChoice{CopyFormat::cmyk, std::nullopt}));
    const NextStart next(preferences);
    QCOMPARE(next.settings.slotChoice(2), (CopyChoice{CopyFormat::cmyk, std::nullopt}));
    // No trace of the deleted id is left in the file.
    QVERIFY(!preferences.contents().contains(swift.id.toUtf8()));
}

void TestSettingsManager::copyFormatLimitsAndPresets()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    const CopyTemplate preset = CopyTemplates::presets().first();
    // A save that carries a preset's id is refused with this message, so presets cannot be edited
    // in place.
    QCOMPARE(settings.saveCopyTemplate({preset.id, QStringLiteral("Changed"), QStringLiteral("{HEX}")}),
             std::optional(QStringLiteral("a preset cannot be changed; copy it first")));
    // {hexx} is not a known placeholder, and the error names it.
    QCOMPARE(settings.saveCopyTemplate({QString(), QStringLiteral("Bad"), QStringLiteral("{hexx}")}),
             std::optional(QStringLiteral("unknown placeholder {hexx}")));
    // maxOwn templates of one's own all save; the message below gives that limit as 20.
    for (int i = 1; i <= CopyTemplates::maxOwn; ++i)
        QCOMPARE(settings.saveCopyTemplate({QString(), QStringLiteral("F%1").arg(i), QStringLiteral("{hex}")}),
                 std::nullopt);
    QCOMPARE(settings.saveCopyTemplate({QString(), QStringLiteral("One more"), QStringLiteral("{hex}")}),
             std::optional(QStringLiteral("there can be 20 formats of your own; delete one first")));
    // Changing one of the twenty is still allowed.
    CopyTemplate last = settings.copyTemplates().last();
    last.text = QStringLiteral("#{HEX}");
    QCOMPARE(settings.saveCopyTemplate(last), std::nullopt);
    // A restart reads back the same list, edited text included.
    QCOMPARE(NextStart(preferences).settings.copyTemplates(), settings.copyTemplates());

    // Another process's formats are not lost by this one's next change.
    {
        PreferencesStore other(preferences.filePath());
        // Another process deletes the first of the full set.
        SettingsManager(other).deleteCopyTemplate(settings.copyTemplates().first().id);
    }
    settings.deleteCopyTemplate(last.id);
    // With one deletion elsewhere and one here, the file holds maxOwn - 2, 20 - 2 = 18: this
    // process's delete did not bring back the one removed elsewhere.
    QCOMPARE(NextStart(preferences).settings.copyTemplates().size(), CopyTemplates::maxOwn - 2);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestSettingsManager)
#include "tst_settingsmanager.moc"
