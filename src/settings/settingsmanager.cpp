/*
 * Keeps the app's settings in memory, writes them to a PreferencesStore and announces changes
 * through signals. The plain settings are described once in settingsTable(); load, takeIn, store,
 * export and import all walk that table, so a row there gives a setting its key, default, signal,
 * stored form and import route. My Palette, the library and one's own copy formats are JSON values
 * read through decode helpers, which keep an unreadable stored copy aside before anything
 * overwrites it. Writes set m_writingKey so that takeIn ignores the store's announcement of this
 * manager's own write. Edits of the stored lists run inside a PreferencesStore::Update.
 */
#include "settingsmanager.h"

#include "platform/launchatloginmanager.h"
#include "platform/log.h"
#include "platform/preferencesstore.h"
#include "platform/shortcuttype.h"
#include "windowopacity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <algorithm>
#include <tuple>
#include <type_traits>

namespace {

// Sets the field and emits its signal only when the value differs, and tells the caller whether it
// did. Callers use the result to emit changed() only for real changes.
template <typename T, typename Signal>
bool assign(SettingsManager *owner, T &field, const T &value, Signal changed)
{
    if (field == value)
        return false;
    field = value;
    emit(owner->*changed)();
    return true;
}

// Each kind of plain setting as the preferences hold it: bools and numbers as
// such, enumerations as their raw strings. A value that is missing or cannot
// be read gives the fallback.
bool readValue(const PreferencesStore &p, const QString &key, bool fallback)
{
    return p.contains(key) ? p.boolean(key) : fallback;
}

double readValue(const PreferencesStore &p, const QString &key, double fallback)
{
    return p.contains(key) ? p.number(key) : fallback;
}

template <typename Enum, typename Parse>
Enum readRaw(const PreferencesStore &p, const QString &key, Enum fallback, Parse fromRawValue)
{
    // A stored string that fromRawValue does not accept gives the fallback, as a missing key does.
    const auto raw = p.string(key);
    return raw ? fromRawValue(*raw).value_or(fallback) : fallback;
}

QString readValue(const PreferencesStore &p, const QString &key, const QString &fallback)
{
    return p.string(key).value_or(fallback);
}

CopyFormat readValue(const PreferencesStore &p, const QString &key, CopyFormat fallback)
{
    return readRaw(p, key, fallback, CopyFormats::fromRawValue);
}

TrayIconStyle readValue(const PreferencesStore &p, const QString &key, TrayIconStyle fallback)
{
    return readRaw(p, key, fallback, TrayIconStyles::fromRawValue);
}

AppTheme readValue(const PreferencesStore &p, const QString &key, AppTheme fallback)
{
    return readRaw(p, key, fallback, AppThemes::fromRawValue);
}

QVariant storedForm(bool value) { return value; }
QVariant storedForm(double value) { return value; }
QVariant storedForm(const QString &value) { return value; }
QVariant storedForm(CopyFormat value) { return CopyFormats::rawValue(value); }
QVariant storedForm(TrayIconStyle value) { return TrayIconStyles::rawValue(value); }
QVariant storedForm(AppTheme value) { return AppThemes::rawValue(value); }

void writeValue(PreferencesStore &p, const QString &key, bool value) { p.setBool(key, value); }
void writeValue(PreferencesStore &p, const QString &key, double value) { p.setDouble(key, value); }
void writeValue(PreferencesStore &p, const QString &key, const QString &value) { p.setString(key, value); }
template <typename Enum>
void writeValue(PreferencesStore &p, const QString &key, Enum value)
{
    // Enumerations are stored as the same raw strings that load() registers as defaults and
    // readRaw parses back.
    p.setString(key, storedForm(value).toString());
}

// Keeps an undecodable stored value aside before anything can overwrite it.
void keepUnreadable(PreferencesStore &preferences, const QString &key)
{
    if (const auto copy = preferences.keepUnreadable(key))
        Log::failure(QStringLiteral("SettingsManager: Could not read %1; kept a copy under %2").arg(key, *copy));
}

template <typename Table, typename Function>
void forEachSetting(const Table &table, Function function)
{
    // Calls the function on each row in table order, so the order of the rows is also the order of
    // registering defaults, loading and importing.
    std::apply([&](const auto &...setting) { (function(setting), ...); }, table);
}

// The stored My Palette, the default one when none is stored, or nothing when
// the stored one cannot be read.
std::optional<QList<MyPaletteColor>> decodeMyPalette(const PreferencesStore &p)
{
    // A missing key is not an error and gives five empty slots. Present bytes that are not JSON,
    // or any slot that does not decode, give nothing.
    if (!p.contains(SettingsManager::myPaletteKey))
        return Palettes::defaultMyPalette();
    const auto json = p.bytes(SettingsManager::myPaletteKey);
    const auto value = json ? Palettes::parse(*json) : std::nullopt;
    return value ? Palettes::decodeColors(*value) : std::nullopt;
}

// One's own copy formats as stored; nothing when the stored list cannot be
// read at all.
std::optional<CopyTemplates::Decoded> decodeCopyTemplates(const PreferencesStore &p)
{
    // As with My Palette, a missing key gives an empty result rather than nothing; a present value
    // is judged by CopyTemplates::fromJson.
    if (!p.contains(SettingsManager::copyTemplatesKey))
        return CopyTemplates::Decoded{};
    const auto json = p.bytes(SettingsManager::copyTemplatesKey);
    const auto value = json ? Palettes::parse(*json) : std::nullopt;
    return value ? CopyTemplates::fromJson(*value) : std::nullopt;
}

struct DecodedLibrary {
    QList<LibraryPalette> palettes;
    // False when anything stored could not be read.
    bool complete = true;
};

DecodedLibrary decodeLibrary(const PreferencesStore &p)
{
    DecodedLibrary library;
    // No stored library counts as an empty, complete one.
    if (!p.contains(SettingsManager::libraryKey))
        return library;
    const auto json = p.bytes(SettingsManager::libraryKey);
    const auto value = json ? Palettes::parse(*json) : std::nullopt;
    // Text that is not a JSON array keeps no palettes and is incomplete. In an array each element
    // stands alone, so [good, 7, good] gives two palettes with complete false.
    library.complete = value && value->isArray();
    if (library.complete) {
        for (const QJsonValue &element : value->toArray()) {
            if (auto palette = Palettes::decodePalette(element))
                library.palettes << *palette;
            else
                library.complete = false;
        }
    }
    return library;
}

} // namespace

// The plain stored settings, one a line, in the order an import applies them.
const auto &SettingsManager::settingsTable()
{
    using S = SettingsManager;
    using C = AppConfiguration;
    // Import order matters here. When a record has both the contrast checker and the complement
    // set true, the checker's row turns the checker on first, and the complement's row then turns
    // it off again. The last two rows have no configuration member and no import operation, so
    // they are loaded and stored but neither exported nor imported.
    static const auto table = std::make_tuple(
        Setting<CopyFormat>{&S::m_slot1Format, slot1FormatKey, CopyFormat::hex, false, &S::slot1FormatChanged,
                            &C::slot1Format, [](S &s, CopyFormat f) { s.saveSlotFormat(1, f); }},
        Setting<CopyFormat>{&S::m_slot2Format, slot2FormatKey, CopyFormat::rgb, false, &S::slot2FormatChanged,
                            &C::slot2Format, [](S &s, CopyFormat f) { s.saveSlotFormat(2, f); }},
        Setting<CopyFormat>{&S::m_slot3Format, slot3FormatKey, CopyFormat::hsb, false, &S::slot3FormatChanged,
                            &C::slot3Format, [](S &s, CopyFormat f) { s.saveSlotFormat(3, f); }},
        Setting<CopyFormat>{&S::m_slot4Format, slot4FormatKey, CopyFormat::lab, false, &S::slot4FormatChanged,
                            &C::slot4Format, [](S &s, CopyFormat f) { s.saveSlotFormat(4, f); }},
        Setting<CopyFormat>{&S::m_foregroundColorFormat, primaryColorFormatKey, CopyFormat::hex, false,
                            &S::foregroundColorFormatChanged, &C::foregroundColorFormat,
                            [](S &s, CopyFormat f) { s.saveForegroundColorFormat(f); }},
        Setting<CopyFormat>{&S::m_backgroundColorFormat, complementColorFormatKey, CopyFormat::hex, false,
                            &S::backgroundColorFormatChanged, &C::backgroundColorFormat,
                            [](S &s, CopyFormat f) { s.saveBackgroundColorFormat(f); }},
        // After the notations: choosing one drops the format over it.
        Setting<QString>{&S::m_slot1Template, slot1TemplateKey, QString(), false, &S::slot1FormatChanged,
                         &C::slot1Template, [](S &s, QString id) { s.saveSlotTemplate(1, id); }},
        Setting<QString>{&S::m_slot2Template, slot2TemplateKey, QString(), false, &S::slot2FormatChanged,
                         &C::slot2Template, [](S &s, QString id) { s.saveSlotTemplate(2, id); }},
        Setting<QString>{&S::m_slot3Template, slot3TemplateKey, QString(), false, &S::slot3FormatChanged,
                         &C::slot3Template, [](S &s, QString id) { s.saveSlotTemplate(3, id); }},
        Setting<QString>{&S::m_slot4Template, slot4TemplateKey, QString(), false, &S::slot4FormatChanged,
                         &C::slot4Template, [](S &s, QString id) { s.saveSlotTemplate(4, id); }},
        Setting<QString>{&S::m_foregroundColorTemplate, primaryColorTemplateKey, QString(), false,
                         &S::foregroundColorFormatChanged, &C::foregroundColorTemplate,
                         [](S &s, QString id) { s.saveForegroundColorTemplate(id); }},
        Setting<QString>{&S::m_backgroundColorTemplate, complementColorTemplateKey, QString(), false,
                         &S::backgroundColorFormatChanged, &C::backgroundColorTemplate,
                         [](S &s, QString id) { s.saveBackgroundColorTemplate(id); }},
        Setting<bool>{&S::m_isAlwaysOnTop, onTopKey, false, true, &S::isAlwaysOnTopChanged, &C::isAlwaysOnTop,
                      [](S &s, bool on) { s.setIsAlwaysOnTop(on); }},
        Setting<bool>{&S::m_autoCopyHex, autoCopyKey, false, true, &S::autoCopyHexChanged, &C::autoCopyHex,
                      [](S &s, bool on) { s.setAutoCopyHex(on); }},
        Setting<bool>{&S::m_showContrastChecker, contrastKey, true, true, &S::showContrastCheckerChanged,
                      &C::showContrastChecker, [](S &s, bool on) { s.saveShowContrastChecker(on); }},
        Setting<bool>{&S::m_showAPCAContrast, apcaKey, false, true, &S::showAPCAContrastChanged,
                      &C::showAPCAContrast, [](S &s, bool on) { s.setShowAPCAContrast(on); }},
        Setting<bool>{&S::m_autoApplyComplementary, autoComplementaryKey, false, true,
                      &S::autoApplyComplementaryChanged, &C::autoApplyComplementary,
                      [](S &s, bool on) { s.saveAutoApplyComplementary(on); }},
        Setting<double>{&S::m_windowOpacity, opacityKey, WindowOpacity::fallback, false, &S::windowOpacityChanged,
                        &C::windowOpacity, [](S &s, double opacity) { s.setWindowOpacity(opacity); }},
        Setting<AppTheme>{&S::m_appTheme, themeKey, AppTheme::system, true, &S::appThemeChanged, &C::appTheme,
                          [](S &s, AppTheme theme) { s.saveAppTheme(theme); }},
        Setting<bool>{&S::m_hideMainWindowOnLaunch, hideMainWindowOnLaunchKey, false, true,
                      &S::hideMainWindowOnLaunchChanged, &C::hideMainWindowOnLaunch,
                      [](S &s, bool hide) { s.setHideMainWindowOnLaunch(hide); }},
        Setting<TrayIconStyle>{&S::m_trayIconStyle, trayIconStyleKey, TrayIconStyle::hex, true,
                               &S::trayIconStyleChanged, &C::trayIconStyle,
                               [](S &s, TrayIconStyle style) { s.saveTrayIconStyle(style); }},
        Setting<bool>{&S::m_hasSeenTutorial, tutorialKey, false, false, &S::hasSeenTutorialChanged},
        Setting<bool>{&S::m_isFloatingPaletteLocked, floatingPaletteLockKey, false, false,
                      &S::isFloatingPaletteLockedChanged});
    return table;
}

template <typename T>
void SettingsManager::store(T SettingsManager::*field, const T &value)
{
    forEachSetting(settingsTable(), [&](const auto &setting) {
        // Only rows of the value's type are compared, because member pointers of different types
        // cannot be compared. A field that has no row is not stored at all.
        if constexpr (std::is_same_v<std::decay_t<decltype(setting.fallback)>, T>) {
            if (setting.field == field) {
                assign(this, this->*field, value, setting.changed);
                // Another program's (or version's) value of the key is not
                // written over unkept.
                if (m_preferences.isUnreadable(setting.key))
                    keepUnreadable(m_preferences, setting.key);
                // Written even when the value in memory did not change, so the store always ends
                // up holding it.
                writeValue(m_preferences, setting.key, value);
            }
        }
    });
}

SettingsManager::SettingsManager(PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_shortcuts(preferences)
{
    Log::info(QStringLiteral("SettingsManager: Init"));
    // Loading happens before the connection below, so nothing the store announces during loading
    // comes back through takeIn.
    load();
    // Another process (the command line, a second start) may change any
    // setting in the file; what it wrote is taken in when the store announces
    // it, so that this manager shows it and never writes older values back.
    connect(&m_preferences, &PreferencesStore::valueChanged, this, &SettingsManager::takeIn);
}

SettingsManager::SettingsManager() : SettingsManager(PreferencesStore::standard()) { }

SettingsManager &SettingsManager::shared()
{
    // Created on first use and kept for the rest of the process.
    static SettingsManager *instance = new SettingsManager;
    return *instance;
}

void SettingsManager::load()
{
    PreferencesStore &p = m_preferences;
    QVariantMap defaults;
    // Only rows flagged as registered give the store a default, in their stored form.
    forEachSetting(settingsTable(), [&](const auto &setting) {
        if (setting.registered)
            defaults.insert(setting.key, storedForm(setting.fallback));
    });
    p.registerDefaults(defaults);
    forEachSetting(settingsTable(),
                   [&](const auto &setting) { this->*setting.field = readValue(p, setting.key, setting.fallback); });
    // A stored opacity may lie outside the allowed range. It is brought into range in memory only,
    // not written back.
    m_windowOpacity = WindowOpacity::sanitized(m_windowOpacity);

    m_myPalette = readMyPalette();
    m_libraryPalettes = readLibrary();
    m_copyTemplates = readCopyTemplates();
    // The login item is not a preference; its state is asked of LaunchAtLoginManager.
    refreshLaunchAtLogin();
}

void SettingsManager::takeIn(const QString &key)
{
    // The store also announces what this manager is writing: that is already
    // here, not read back.
    if (key == m_writingKey)
        return;
    // The JSON settings are only assigned, never saved, so what another process wrote is not
    // written back.
    if (key == myPaletteKey) {
        setMyPalette(readMyPalette());
        return;
    }
    if (key == libraryKey) {
        setLibraryPalettes(readLibrary());
        return;
    }
    if (key == copyTemplatesKey) {
        if (assign(this, m_copyTemplates, readCopyTemplates(), &SettingsManager::copyTemplatesChanged))
            emit changed();
        return;
    }
    forEachSetting(settingsTable(), [&](const auto &setting) {
        if (setting.key != key)
            return;
        auto value = readValue(m_preferences, setting.key, setting.fallback);
        // The opacity is the only double row; its value is brought into range as load() does.
        if constexpr (std::is_same_v<decltype(value), double>)
            value = WindowOpacity::sanitized(value);
        if (assign(this, this->*setting.field, value, setting.changed))
            emit changed();
    });
}

void SettingsManager::reload()
{
    m_preferences.reload();
    // Not a preference: another process may have added or removed the login item.
    refreshLaunchAtLogin();
}

QList<MyPaletteColor> SettingsManager::readMyPalette()
{
    // A palette whose slots cannot all be read is not guessed at: positions
    // would shift. The stored copy is kept aside instead.
    if (const auto palette = decodeMyPalette(m_preferences))
        return *palette;
    keepUnreadable(m_preferences, myPaletteKey);
    // The default is held only in memory. The stored bytes stay, copied aside, until My Palette is
    // next saved.
    return Palettes::defaultMyPalette();
}

QList<LibraryPalette> SettingsManager::readLibrary()
{
    // Library palettes are independent of each other: the readable ones are
    // used, and the stored copy is kept aside when any could not be read.
    const DecodedLibrary library = decodeLibrary(m_preferences);
    if (!library.complete)
        keepUnreadable(m_preferences, libraryKey);
    return library.palettes;
}

QList<CopyTemplate> SettingsManager::readCopyTemplates()
{
    // Formats are independent of each other, as library palettes are: the
    // readable ones are used and the stored list is kept aside.
    const auto decoded = decodeCopyTemplates(m_preferences);
    if (!decoded || !decoded->complete)
        keepUnreadable(m_preferences, copyTemplatesKey);
    // A list that cannot be read at all gives no formats of one's own.
    return decoded ? decoded->formats : QList<CopyTemplate>();
}

void SettingsManager::saveCopyTemplates(const QList<CopyTemplate> &formats)
{
    // An unchanged list writes nothing and emits nothing.
    if (!assign(this, m_copyTemplates, formats, &SettingsManager::copyTemplatesChanged))
        return;
    {
        // The rollback puts back whatever key was being written before, and it ends before
        // changed() is emitted.
        const QScopedValueRollback writing(m_writingKey, copyTemplatesKey);
        m_preferences.setBytes(copyTemplatesKey, QJsonDocument(CopyTemplates::toJson(formats)).toJson(QJsonDocument::Compact));
    }
    emit changed();
}

std::optional<QString> SettingsManager::saveCopyTemplate(const CopyTemplate &format)
{
    // The list as the file holds it now: another process's formats stay.
    const PreferencesStore::Update update(m_preferences);
    CopyTemplate kept = format;
    // The name is trimmed before any check, and a format without an id is treated as new and gets
    // one.
    kept.name = kept.name.trimmed();
    if (kept.id.isEmpty())
        kept.id = CopyTemplates::newId();
    QList<CopyTemplate> formats = m_copyTemplates;
    const auto same = [&kept](const CopyTemplate &other) { return other.id == kept.id; };
    // A preset's id cannot be saved as one of one's own formats.
    if (std::any_of(CopyTemplates::presets().cbegin(), CopyTemplates::presets().cend(), same))
        return QStringLiteral("a preset cannot be changed; copy it first");
    QList<CopyTemplate> others = formats;
    // The format is checked against the other formats only, so saving a format again does not
    // clash with its earlier self.
    others.removeIf(same);
    if (const auto problem = CopyTemplates::problemOf(kept, others))
        return problem;
    const auto existing = std::find_if(formats.begin(), formats.end(), same);
    // Replacing an existing format does not count against maxOwn; only a new format at the limit
    // is refused.
    if (existing != formats.end()) {
        *existing = kept;
    } else {
        if (formats.size() >= CopyTemplates::maxOwn)
            return QStringLiteral("there can be %1 formats of your own; delete one first").arg(CopyTemplates::maxOwn);
        formats << kept;
    }
    saveCopyTemplates(formats);
    return std::nullopt;
}

void SettingsManager::deleteCopyTemplate(const QString &id)
{
    {
        const PreferencesStore::Update update(m_preferences);
        QList<CopyTemplate> formats = m_copyTemplates;
        // An id that names no format returns before any choice is touched.
        if (formats.removeIf([&id](const CopyTemplate &format) { return format.id == id; }) == 0)
            return;
        saveCopyTemplates(formats);
    }
    // After the update ends, every slot, the foreground and the background that chose the deleted
    // format are set back to no template.
    for (int slot = 1; slot <= 4; ++slot) {
        if (slotChoiceId(slot) == id)
            saveSlotTemplate(slot, QString());
    }
    if (m_foregroundColorTemplate == id)
        saveForegroundColorTemplate(QString());
    if (m_backgroundColorTemplate == id)
        saveBackgroundColorTemplate(QString());
}

QStringList SettingsManager::unreadableConfigurationKeys() const
{
    // Read from the store, not from memory, and only for exported rows. The library is reported
    // separately, by unreadableLibraryKeys.
    QStringList keys;
    forEachSetting(settingsTable(), [&](const auto &setting) {
        if (setting.exported && m_preferences.isUnreadable(setting.key))
            keys << setting.key;
    });
    if (!decodeMyPalette(m_preferences))
        keys << myPaletteKey;
    if (const auto formats = decodeCopyTemplates(m_preferences); !formats || !formats->complete)
        keys << copyTemplatesKey;
    for (const QString &name : ShortcutTypes::all()) {
        if (m_shortcuts.isUnreadable(name))
            keys << ShortcutStore::preferencesKey(name);
    }
    return keys;
}

QStringList SettingsManager::unreadableLibraryKeys() const
{
    return decodeLibrary(m_preferences).complete ? QStringList() : QStringList{libraryKey};
}

CopyFormat SettingsManager::slotFormat(int index) const
{
    switch (index) {
    case 1: return m_slot1Format;
    case 2: return m_slot2Format;
    case 3: return m_slot3Format;
    case 4: return m_slot4Format;
    // Any index outside 1 to 4 gives hex.
    default: return CopyFormat::hex;
    }
}

QString SettingsManager::slotChoiceId(int index) const
{
    switch (index) {
    case 1: return m_slot1Template;
    case 2: return m_slot2Template;
    case 3: return m_slot3Template;
    case 4: return m_slot4Template;
    default: return {};
    }
}

CopyChoice SettingsManager::choice(CopyFormat notation, const QString &templateId) const
{
    // An empty id carries no template; any other id is looked up among one's own formats.
    return {notation, templateId.isEmpty() ? std::nullopt : CopyTemplates::find(m_copyTemplates, templateId)};
}

CopyChoice SettingsManager::slotChoice(int index) const { return choice(slotFormat(index), slotChoiceId(index)); }

CopyChoice SettingsManager::foregroundColorChoice() const
{
    return choice(m_foregroundColorFormat, m_foregroundColorTemplate);
}

CopyChoice SettingsManager::backgroundColorChoice() const
{
    return choice(m_backgroundColorFormat, m_backgroundColorTemplate);
}

void SettingsManager::setSelectedSettingsTab(int tab)
{
    // Memory only: the selected tab has no row in the table and is never stored.
    assign(this, m_selectedSettingsTab, tab, &SettingsManager::selectedSettingsTabChanged);
}

void SettingsManager::setHideMainWindowOnLaunch(bool value)
{
    store(&SettingsManager::m_hideMainWindowOnLaunch, value);
}

void SettingsManager::setIsAlwaysOnTop(bool value) { store(&SettingsManager::m_isAlwaysOnTop, value); }

void SettingsManager::setShowAPCAContrast(bool value) { store(&SettingsManager::m_showAPCAContrast, value); }

void SettingsManager::setAutoCopyHex(bool value) { store(&SettingsManager::m_autoCopyHex, value); }

void SettingsManager::setHasSeenTutorial(bool value) { store(&SettingsManager::m_hasSeenTutorial, value); }

void SettingsManager::setWindowOpacity(double requested)
{
    // Imported and downloaded records pass through here too.
    store(&SettingsManager::m_windowOpacity, WindowOpacity::sanitized(requested));
}

void SettingsManager::setLaunchAtLogin(bool value)
{
    // Memory is set first and the real state is then read back, so when the system does not take
    // the change, the value and its signal follow what the system reports.
    assign(this, m_launchAtLogin, value, &SettingsManager::launchAtLoginChanged);
    LaunchAtLoginManager::shared().setEnabled(value);
    refreshLaunchAtLogin();
}

void SettingsManager::refreshLaunchAtLogin()
{
    assign(this, m_launchAtLogin, LaunchAtLoginManager::shared().isEnabled(), &SettingsManager::launchAtLoginChanged);
}

void SettingsManager::setIsFloatingPaletteLocked(bool value)
{
    store(&SettingsManager::m_isFloatingPaletteLocked, value);
}

void SettingsManager::setIsFloatingPaletteVisible(bool value)
{
    // Memory only, like the selected tab.
    assign(this, m_isFloatingPaletteVisible, value, &SettingsManager::isFloatingPaletteVisibleChanged);
}

void SettingsManager::setAppTheme(AppTheme theme)
{
    store(&SettingsManager::m_appTheme, theme);
    // changed() is emitted on every call, even when the theme stays the same.
    emit changed();
}

void SettingsManager::saveSlotFormat(int index, CopyFormat format)
{
    static constexpr CopyFormat SettingsManager::*fields[] = {
        &SettingsManager::m_slot1Format, &SettingsManager::m_slot2Format, &SettingsManager::m_slot3Format,
        &SettingsManager::m_slot4Format};
    // Slots are numbered 1 to 4 here; any other number is ignored.
    if (index < 1 || index > 4)
        return;
    store(fields[index - 1], format);
    // Choosing a notation drops the slot's own format. For slot 2 with a template set,
    // saveSlotFormat(2, rgb) stores rgb and clears the template id.
    if (!slotChoiceId(index).isEmpty())
        saveSlotTemplate(index, QString());
    emit changed();
}

void SettingsManager::saveForegroundColorFormat(CopyFormat format)
{
    store(&SettingsManager::m_foregroundColorFormat, format);
    // As with slots, choosing a notation drops the template, but no changed() is emitted here.
    if (!m_foregroundColorTemplate.isEmpty())
        saveForegroundColorTemplate(QString());
}

void SettingsManager::saveBackgroundColorFormat(CopyFormat format)
{
    store(&SettingsManager::m_backgroundColorFormat, format);
    if (!m_backgroundColorTemplate.isEmpty())
        saveBackgroundColorTemplate(QString());
}

void SettingsManager::saveSlotTemplate(int index, const QString &templateId)
{
    static constexpr QString SettingsManager::*fields[] = {&SettingsManager::m_slot1Template,
                                                           &SettingsManager::m_slot2Template,
                                                           &SettingsManager::m_slot3Template,
                                                           &SettingsManager::m_slot4Template};
    if (index < 1 || index > 4)
        return;
    // The template rows use the slot's format signal, so a change to a slot's template is
    // announced the same way as a change to its notation.
    store(fields[index - 1], templateId);
    emit changed();
}

void SettingsManager::saveForegroundColorTemplate(const QString &templateId)
{
    store(&SettingsManager::m_foregroundColorTemplate, templateId);
}

void SettingsManager::saveBackgroundColorTemplate(const QString &templateId)
{
    store(&SettingsManager::m_backgroundColorTemplate, templateId);
}

void SettingsManager::setMyPalette(const QList<MyPaletteColor> &palette)
{
    // Memory only; saveMyPalette is what writes it.
    assign(this, m_myPalette, palette, &SettingsManager::myPaletteChanged);
}

void SettingsManager::setLibraryPalettes(const QList<LibraryPalette> &palettes)
{
    assign(this, m_libraryPalettes, palettes, &SettingsManager::libraryPalettesChanged);
}

void SettingsManager::saveMyPalette()
{
    {
        const QScopedValueRollback writing(m_writingKey, myPaletteKey);
        // Written every time, even when nothing changed, and under m_writingKey so that takeIn
        // ignores its own write.
        m_preferences.setBytes(myPaletteKey, Palettes::encode(m_myPalette));
    }
    emit changed();
}

void SettingsManager::editMyPalette(const std::function<bool(QList<MyPaletteColor> &)> &edit)
{
    // The update spans reading, editing and writing. An edit that returns false leaves both memory
    // and the file alone.
    const PreferencesStore::Update update(m_preferences);
    QList<MyPaletteColor> palette = m_myPalette;
    if (!edit(palette))
        return;
    setMyPalette(palette);
    saveMyPalette();
}

void SettingsManager::saveMyPaletteColor(int index, const std::optional<QString> &hex)
{
    editMyPalette([&](QList<MyPaletteColor> &palette) {
        // Indexes count from 0 here, so 0 to 4 are the five slots. A shorter stored palette
        // narrows this range further.
        if (index < 0 || index > 4 || index >= palette.size())
            return false;
        palette[index].hex = hex;
        return true;
    });
}

void SettingsManager::saveShowContrastChecker(bool value)
{
    // The contrast checker and the complement exclude each other. Turning one on turns the other
    // off first; turning one off touches only itself.
    if (value && m_autoApplyComplementary)
        store(&SettingsManager::m_autoApplyComplementary, false);
    store(&SettingsManager::m_showContrastChecker, value);
}

void SettingsManager::saveAutoApplyComplementary(bool value)
{
    if (value && m_showContrastChecker)
        store(&SettingsManager::m_showContrastChecker, false);
    store(&SettingsManager::m_autoApplyComplementary, value);
}

// Goes through setAppTheme, so changed() is emitted as well.
void SettingsManager::saveAppTheme(AppTheme theme) { setAppTheme(theme); }

void SettingsManager::saveTrayIconStyle(TrayIconStyle style) { store(&SettingsManager::m_trayIconStyle, style); }

void SettingsManager::saveLibrary()
{
    const QScopedValueRollback writing(m_writingKey, libraryKey);
    m_preferences.setBytes(libraryKey, Palettes::encode(m_libraryPalettes));
}

void SettingsManager::editLibrary(const std::function<bool(QList<LibraryPalette> &)> &edit)
{
    const PreferencesStore::Update update(m_preferences);
    QList<LibraryPalette> library = m_libraryPalettes;
    if (!edit(library))
        return;
    setLibraryPalettes(library);
    saveLibrary();
}

void SettingsManager::addToLibrary(const QString &name, const QList<MyPaletteColor> &colors)
{
    editLibrary([&](QList<LibraryPalette> &library) {
        // Each call appends a palette with a new random UUID at the end; names may repeat.
        library << LibraryPalette{QUuid::createUuid(), name, colors};
        return true;
    });
}

void SettingsManager::loadFromLibrary(const QUuid &id)
{
    // The palette as the file holds it now.
    const PreferencesStore::Update update(m_preferences);
    const auto it = std::find_if(m_libraryPalettes.cbegin(), m_libraryPalettes.cend(),
                                 [&id](const LibraryPalette &p) { return p.id == id; });
    // An unknown id does nothing. Otherwise the palette's slots are copied into My Palette as they
    // are and written.
    if (it == m_libraryPalettes.cend())
        return;
    setMyPalette(it->colors);
    saveMyPalette();
}

void SettingsManager::deleteFromLibrary(const QUuid &id)
{
    editLibrary([&id](QList<LibraryPalette> &library) {
        library.removeIf([&id](const LibraryPalette &p) { return p.id == id; });
        // Written even when the id is gone, as deleting always was.
        return true;
    });
}

void SettingsManager::renameLibraryPalette(const QUuid &id, const QString &newName)
{
    editLibrary([&](QList<LibraryPalette> &library) {
        const auto it =
            std::find_if(library.begin(), library.end(), [&id](const LibraryPalette &p) { return p.id == id; });
        // An unknown id writes nothing; the new name is stored untrimmed.
        if (it == library.end())
            return false;
        it->name = newName;
        return true;
    });
}

void SettingsManager::updateLibraryPaletteColor(const QUuid &paletteId, int colorIndex, const QString &newHex)
{
    editLibrary([&](QList<LibraryPalette> &library) {
        const auto it = std::find_if(library.begin(), library.end(),
                                     [&paletteId](const LibraryPalette &p) { return p.id == paletteId; });
        // Colour indexes count from 0, as they do in saveMyPaletteColor.
        if (it == library.end() || colorIndex < 0 || colorIndex > 4 || colorIndex >= it->colors.size())
            return false;
        it->colors[colorIndex].hex = newHex;
        return true;
    });
}

void SettingsManager::replaceLibrary(const QList<LibraryPalette> &palettes)
{
    // There is no update and no edit check: the library is set and written exactly as given.
    setLibraryPalettes(palettes);
    saveLibrary();
}

AppConfiguration SettingsManager::exportConfiguration() const
{
    AppConfiguration config;
    forEachSetting(settingsTable(), [&](const auto &setting) {
        // Only rows with a configuration member are exported, and the library is not part of the
        // record.
        if (setting.exported)
            config.*setting.exported = this->*setting.field;
    });
    config.myPalette = m_myPalette;
    config.copyTemplates = m_copyTemplates;
    config.launchAtLogin = m_launchAtLogin;
    config.shortcuts = exportShortcuts();
    return config;
}

void SettingsManager::importConfiguration(const AppConfiguration &config)
{
    // Through each setting's own operation, so an imported record obeys the
    // same rules as a change made by hand (one of the contrast checker and
    // the complement, the opacity range, the theme's notification).
    if (config.copyTemplates)
        saveCopyTemplates(*config.copyTemplates);
    forEachSetting(settingsTable(), [&](const auto &setting) {
        if (setting.exported)
            setting.import(*this, config.*setting.exported);
    });
    // My Palette and the login item are always applied; copy formats and shortcuts are applied
    // only when the record has them.
    setMyPalette(config.myPalette);
    saveMyPalette();
    setLaunchAtLogin(config.launchAtLogin);
    if (config.shortcuts)
        importShortcuts(*config.shortcuts);
    emit changed();
}

QMap<QString, QByteArray> SettingsManager::exportShortcuts() const
{
    QMap<QString, QByteArray> map;
    for (const QString &name : ShortcutTypes::all()) {
        // Only names that have a combination appear, each one as its JSON bytes.
        if (const auto keys = m_shortcuts.combination(name))
            map.insert(name, keys->toJson());
    }
    return map;
}

void SettingsManager::importShortcuts(const QMap<QString, QByteArray> &shortcuts)
{
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it) {
        // Only Tintora's own names: a record from elsewhere cannot add keys.
        if (!ShortcutTypes::fromName(it.key()))
            continue;
        // A combination that does not parse is skipped, and the rest of the record still applies.
        if (const auto keys = KeyCombination::fromJson(it.value()))
            m_shortcuts.setCombination(it.key(), keys);
    }
}

void SettingsManager::systemAppearanceChanged()
{
    // Only a theme that follows the system is affected; any other theme ignores the change.
    if (m_appTheme == AppTheme::system)
        emit changed();
}
