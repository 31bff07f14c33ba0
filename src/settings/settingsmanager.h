#pragma once

#include "appconfiguration.h"
#include "apptheme.h"
#include "color/copychoice.h"
#include "color/copyformat.h"
#include "color/copytemplate.h"
#include "palettes.h"
#include "platform/shortcutstore.h"
#include "trayiconstyle.h"

#include <QMap>
#include <functional>
#include <QObject>

class PreferencesStore;

// Every user setting, loaded from the preferences at construction and written
// back the moment it changes.
class SettingsManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        int selectedSettingsTab READ selectedSettingsTab WRITE setSelectedSettingsTab NOTIFY selectedSettingsTabChanged)
    Q_PROPERTY(CopyFormat slot1Format READ slot1Format NOTIFY slot1FormatChanged)
    Q_PROPERTY(CopyFormat slot2Format READ slot2Format NOTIFY slot2FormatChanged)
    Q_PROPERTY(CopyFormat slot3Format READ slot3Format NOTIFY slot3FormatChanged)
    Q_PROPERTY(CopyFormat slot4Format READ slot4Format NOTIFY slot4FormatChanged)
    Q_PROPERTY(bool hideMainWindowOnLaunch READ hideMainWindowOnLaunch WRITE setHideMainWindowOnLaunch NOTIFY
                   hideMainWindowOnLaunchChanged)
    Q_PROPERTY(CopyFormat foregroundColorFormat READ foregroundColorFormat NOTIFY foregroundColorFormatChanged)
    Q_PROPERTY(CopyFormat backgroundColorFormat READ backgroundColorFormat NOTIFY backgroundColorFormatChanged)
    Q_PROPERTY(QList<MyPaletteColor> myPalette READ myPalette NOTIFY myPaletteChanged)
    Q_PROPERTY(QList<LibraryPalette> libraryPalettes READ libraryPalettes NOTIFY libraryPalettesChanged)
    Q_PROPERTY(bool isAlwaysOnTop READ isAlwaysOnTop WRITE setIsAlwaysOnTop NOTIFY isAlwaysOnTopChanged)
    Q_PROPERTY(bool autoCopyHex READ autoCopyHex WRITE setAutoCopyHex NOTIFY autoCopyHexChanged)
    Q_PROPERTY(bool showContrastChecker READ showContrastChecker NOTIFY showContrastCheckerChanged)
    Q_PROPERTY(bool showAPCAContrast READ showAPCAContrast WRITE setShowAPCAContrast NOTIFY showAPCAContrastChanged)
    Q_PROPERTY(bool autoApplyComplementary READ autoApplyComplementary NOTIFY autoApplyComplementaryChanged)
    Q_PROPERTY(bool hasSeenTutorial READ hasSeenTutorial WRITE setHasSeenTutorial NOTIFY hasSeenTutorialChanged)
    Q_PROPERTY(double windowOpacity READ windowOpacity WRITE setWindowOpacity NOTIFY windowOpacityChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(TrayIconStyle trayIconStyle READ trayIconStyle NOTIFY trayIconStyleChanged)
    Q_PROPERTY(bool isFloatingPaletteLocked READ isFloatingPaletteLocked WRITE setIsFloatingPaletteLocked NOTIFY
                   isFloatingPaletteLockedChanged)
    Q_PROPERTY(bool isFloatingPaletteVisible READ isFloatingPaletteVisible WRITE setIsFloatingPaletteVisible NOTIFY
                   isFloatingPaletteVisibleChanged)
    Q_PROPERTY(AppTheme appTheme READ appTheme WRITE setAppTheme NOTIFY appThemeChanged)

public:
    static inline const QString slot1FormatKey = QStringLiteral("Slot1Format");
    static inline const QString slot2FormatKey = QStringLiteral("Slot2Format");
    static inline const QString slot3FormatKey = QStringLiteral("Slot3Format");
    static inline const QString slot4FormatKey = QStringLiteral("Slot4Format");
    static inline const QString hideMainWindowOnLaunchKey = QStringLiteral("hideMainWindowOnLaunch");
    static inline const QString primaryColorFormatKey = QStringLiteral("PrimaryColorFormat");
    static inline const QString complementColorFormatKey = QStringLiteral("ComplementColorFormat");
    // The copy format (by id) each of those uses over its notation; none when empty.
    static inline const QString slot1TemplateKey = QStringLiteral("Slot1Template");
    static inline const QString slot2TemplateKey = QStringLiteral("Slot2Template");
    static inline const QString slot3TemplateKey = QStringLiteral("Slot3Template");
    static inline const QString slot4TemplateKey = QStringLiteral("Slot4Template");
    static inline const QString primaryColorTemplateKey = QStringLiteral("PrimaryColorTemplate");
    static inline const QString complementColorTemplateKey = QStringLiteral("ComplementColorTemplate");
    // One's own copy formats.
    static inline const QString copyTemplatesKey = QStringLiteral("CopyTemplates");
    static inline const QString myPaletteKey = QStringLiteral("MyPaletteColors");
    static inline const QString libraryKey = QStringLiteral("PaletteLibrary");
    static inline const QString onTopKey = QStringLiteral("IsAlwaysOnTop");
    static inline const QString autoCopyKey = QStringLiteral("AutoCopyHex");
    static inline const QString contrastKey = QStringLiteral("ShowContrastChecker");
    static inline const QString apcaKey = QStringLiteral("ShowAPCAContrast");
    static inline const QString autoComplementaryKey = QStringLiteral("AutoApplyComplementary");
    static inline const QString tutorialKey = QStringLiteral("HasSeenTutorial");
    static inline const QString opacityKey = QStringLiteral("WindowOpacity");
    static inline const QString trayIconStyleKey = QStringLiteral("TrayIconStyle");
    static inline const QString floatingPaletteLockKey = QStringLiteral("FloatingPaletteLocked");
    static inline const QString themeKey = QStringLiteral("AppTheme");

    explicit SettingsManager(PreferencesStore &preferences, QObject *parent = nullptr);
    // Over the standard preferences.
    SettingsManager();

    // A process-wide instance, created on first use.
    static SettingsManager &shared();

    int selectedSettingsTab() const { return m_selectedSettingsTab; }
    CopyFormat slot1Format() const { return m_slot1Format; }
    CopyFormat slot2Format() const { return m_slot2Format; }
    CopyFormat slot3Format() const { return m_slot3Format; }
    CopyFormat slot4Format() const { return m_slot4Format; }
    // The notation of copy slot 1 to 4; hex for any other number.
    CopyFormat slotFormat(int index) const;
    bool hideMainWindowOnLaunch() const { return m_hideMainWindowOnLaunch; }
    CopyFormat foregroundColorFormat() const { return m_foregroundColorFormat; }
    CopyFormat backgroundColorFormat() const { return m_backgroundColorFormat; }
    // What copy slot 1 to 4 (hex for any other number) and the preview boxes
    // copy: the notation, and the format over it when one is chosen and still
    // exists.
    CopyChoice slotChoice(int index) const;
    CopyChoice foregroundColorChoice() const;
    CopyChoice backgroundColorChoice() const;
    // One's own copy formats (the presets are in CopyTemplates::presets()).
    QList<CopyTemplate> copyTemplates() const { return m_copyTemplates; }
    QList<MyPaletteColor> myPalette() const { return m_myPalette; }
    QList<LibraryPalette> libraryPalettes() const { return m_libraryPalettes; }
    bool isAlwaysOnTop() const { return m_isAlwaysOnTop; }
    bool autoCopyHex() const { return m_autoCopyHex; }
    bool showContrastChecker() const { return m_showContrastChecker; }
    bool showAPCAContrast() const { return m_showAPCAContrast; }
    bool autoApplyComplementary() const { return m_autoApplyComplementary; }
    bool hasSeenTutorial() const { return m_hasSeenTutorial; }
    double windowOpacity() const { return m_windowOpacity; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    TrayIconStyle trayIconStyle() const { return m_trayIconStyle; }
    bool isFloatingPaletteLocked() const { return m_isFloatingPaletteLocked; }
    bool isFloatingPaletteVisible() const { return m_isFloatingPaletteVisible; }
    AppTheme appTheme() const { return m_appTheme; }

    // Setters of the settings without a save operation: each sets the field
    // and writes it at once (the two unstored ones are only set).
    void setSelectedSettingsTab(int tab);
    void setHideMainWindowOnLaunch(bool value);
    void setIsAlwaysOnTop(bool value);
    void setAutoCopyHex(bool value);
    void setShowAPCAContrast(bool value);
    void setHasSeenTutorial(bool value);
    void setWindowOpacity(double value);
    // Registers or removes the login item; never stored in the preferences.
    void setLaunchAtLogin(bool value);
    // Reads the login item again: the user may have removed it, or writing it
    // may have failed.
    void refreshLaunchAtLogin();
    void setIsFloatingPaletteLocked(bool value);
    void setIsFloatingPaletteVisible(bool value);
    // Writes the theme and sends a change notification.
    void setAppTheme(AppTheme theme);

    // Slot numbers 1 to 4; any other number does nothing.
    void saveSlotFormat(int index, CopyFormat format);
    void saveForegroundColorFormat(CopyFormat format);
    void saveBackgroundColorFormat(CopyFormat format);
    // Choosing a notation drops the format chosen over it; choosing a format
    // (by id, a preset's or one's own) keeps the notation under it.
    void saveSlotTemplate(int index, const QString &templateId);
    void saveForegroundColorTemplate(const QString &templateId);
    void saveBackgroundColorTemplate(const QString &templateId);
    // Adds a format of one's own (with a new id when it has none), or changes
    // the one with its id; the reason when it cannot be kept (see
    // CopyTemplates::problemOf), or when there are as many as there can be.
    std::optional<QString> saveCopyTemplate(const CopyTemplate &format);
    // Whatever used the format goes back to its notation.
    void deleteCopyTemplate(const QString &id);
    void saveMyPalette();
    // Position 0 to 4; no hex clears the slot.
    void saveMyPaletteColor(int index, const std::optional<QString> &hex);
    // Turning one on turns the other off: they are never both on afterwards.
    void saveShowContrastChecker(bool value);
    void saveAutoApplyComplementary(bool value);
    void saveAppTheme(AppTheme theme);
    void saveTrayIconStyle(TrayIconStyle style);

    void saveLibrary();
    // The library operations below (and the My Palette slot edit) start from
    // the file as it is: what another process changed meanwhile is kept.
    void addToLibrary(const QString &name, const QList<MyPaletteColor> &colors);
    void loadFromLibrary(const QUuid &id);
    void deleteFromLibrary(const QUuid &id);
    void renameLibraryPalette(const QUuid &id, const QString &newName);
    void updateLibraryPaletteColor(const QUuid &paletteId, int colorIndex, const QString &newHex);
    // Replaces the whole library (a library fetched from the account) and saves it.
    void replaceLibrary(const QList<LibraryPalette> &palettes);

    // The stored values that could not be read, by key, so that the record
    // or the library carries a fallback in their place (an upload would put
    // it over the account's value): of the portable record (its settings, My
    // Palette, the shortcuts), and of the library.
    QStringList unreadableConfigurationKeys() const;
    QStringList unreadableLibraryKeys() const;

    AppConfiguration exportConfiguration() const;
    void importConfiguration(const AppConfiguration &config);
    QMap<QString, QByteArray> exportShortcuts() const;
    void importShortcuts(const QMap<QString, QByteArray> &shortcuts);

    ShortcutStore &shortcuts() { return m_shortcuts; }

    // Takes in what another process wrote since: settings, palettes and the
    // login item.
    void reload();

public slots:
    // The desktop switched between light and dark: windows following the
    // desktop redraw.
    void systemAppearanceChanged();

signals:
    // Any observer should redraw.
    void changed();

    void selectedSettingsTabChanged();
    void slot1FormatChanged();
    void slot2FormatChanged();
    void slot3FormatChanged();
    void slot4FormatChanged();
    void hideMainWindowOnLaunchChanged();
    void foregroundColorFormatChanged();
    void backgroundColorFormatChanged();
    // One's own formats were added, changed or deleted.
    void copyTemplatesChanged();
    void myPaletteChanged();
    void libraryPalettesChanged();
    void isAlwaysOnTopChanged();
    void autoCopyHexChanged();
    void showContrastCheckerChanged();
    void showAPCAContrastChanged();
    void autoApplyComplementaryChanged();
    void hasSeenTutorialChanged();
    void windowOpacityChanged();
    void launchAtLoginChanged();
    void trayIconStyleChanged();
    void isFloatingPaletteLockedChanged();
    void isFloatingPaletteVisibleChanged();
    void appThemeChanged();

private:
    // One plain stored setting: its field, its preferences key, its value when
    // nothing readable is stored (registered with the store as the key's
    // default when `registered`), the signal its changes send, and, when it
    // travels in the portable record, its member there and the operation an
    // import applies it with. The table of them in settingsmanager.cpp is the
    // one place such a setting is declared: loading, writing, export and
    // import follow from it.
    template <typename T>
    struct Setting {
        T SettingsManager::*field;
        const QString &key;
        T fallback;
        bool registered;
        void (SettingsManager::*changed)();
        T AppConfiguration::*exported = nullptr;
        void (*import)(SettingsManager &, T) = nullptr;
    };
    static const auto &settingsTable();
    // Sets a plain setting, announces a change and writes it at once.
    template <typename T>
    void store(T SettingsManager::*field, const T &value);

    void load();
    // Takes in the stored value of the key, which another process changed.
    void takeIn(const QString &key);
    QList<MyPaletteColor> readMyPalette();
    QList<LibraryPalette> readLibrary();
    QList<CopyTemplate> readCopyTemplates();
    void saveCopyTemplates(const QList<CopyTemplate> &formats);
    CopyChoice choice(CopyFormat notation, const QString &templateId) const;
    // The id of the format chosen over copy slot 1 to 4's notation.
    QString slotChoiceId(int index) const;
    void setMyPalette(const QList<MyPaletteColor> &palette);
    void setLibraryPalettes(const QList<LibraryPalette> &palettes);
    // Applies the edit to the palette or library as the file holds it now,
    // with other processes' writes kept out until it is saved; an edit that
    // finds nothing to change (it returns false) writes nothing.
    void editMyPalette(const std::function<bool(QList<MyPaletteColor> &)> &edit);
    void editLibrary(const std::function<bool(QList<LibraryPalette> &)> &edit);

    PreferencesStore &m_preferences;
    ShortcutStore m_shortcuts;

    int m_selectedSettingsTab = 0;
    CopyFormat m_slot1Format = CopyFormat::hex;
    CopyFormat m_slot2Format = CopyFormat::rgb;
    CopyFormat m_slot3Format = CopyFormat::hsb;
    CopyFormat m_slot4Format = CopyFormat::lab;
    bool m_hideMainWindowOnLaunch = false;
    CopyFormat m_foregroundColorFormat = CopyFormat::hex;
    CopyFormat m_backgroundColorFormat = CopyFormat::hex;
    QString m_slot1Template;
    QString m_slot2Template;
    QString m_slot3Template;
    QString m_slot4Template;
    QString m_foregroundColorTemplate;
    QString m_backgroundColorTemplate;
    QList<CopyTemplate> m_copyTemplates;
    QList<MyPaletteColor> m_myPalette;
    QList<LibraryPalette> m_libraryPalettes;
    bool m_isAlwaysOnTop = false;
    bool m_autoCopyHex = false;
    bool m_showContrastChecker = true;
    bool m_showAPCAContrast = false;
    bool m_autoApplyComplementary = false;
    bool m_hasSeenTutorial = false;
    double m_windowOpacity = 1.0;
    bool m_launchAtLogin = false;
    TrayIconStyle m_trayIconStyle = TrayIconStyle::hex;
    bool m_isFloatingPaletteLocked = false;
    bool m_isFloatingPaletteVisible = false;
    AppTheme m_appTheme = AppTheme::system;
    // The key this manager is writing: its announcement is this manager's own.
    QString m_writingKey;
};
