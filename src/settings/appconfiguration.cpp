/*
 * Converts the portable settings record to and from a JSON object. toJson writes the required
 * members under fixed keys and adds the format choices, custom formats and shortcuts only when
 * they hold something. fromJson reads the same keys through StrictReader. For a missing or
 * mistyped member, the reader hands back a fallback value and notes the failure. Only after every
 * member has been read is the reader checked, and a single failure drops the whole record. The
 * templateMembers table of key and member-pointer pairs drives both directions for the six format
 * choices.
 */
#include "appconfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Reads the members one by one and remembers whether any failed.
class StrictReader
{
public:
    explicit StrictReader(const QJsonObject &object) : m_object(object) { }

    // Stays true until any read fails. Reads go on after a failure, so one check after the last
    // read covers all of them.
    bool ok() const { return m_ok; }

    CopyFormat copyFormat(const char *key)
    {
        // The hex fallback only gives the call a value to return; once m_ok is false, fromJson
        // discards the record.
        return require(CopyFormats::fromRawValue(stringValue(key)), CopyFormat::hex);
    }
    bool boolean(const char *key)
    {
        const QJsonValue v = member(key);
        if (!v.isBool())
            m_ok = false;
        // toBool gives false for a mistyped value; the flag already marks the record as failed.
        return v.toBool();
    }
    // A member added later, which older records lack: missing gives `absent`.
    bool optionalBoolean(const char *key, bool absent) { return member(key).isUndefined() ? absent : boolean(key); }
    // A missing key gives an empty string, which means no format was chosen. A present key that is
    // not a string fails the record.
    QString optionalString(const char *key) { return member(key).isUndefined() ? QString() : stringValue(key); }
    // Formats that a check refuses are left out rather than failing the
    // record: the rest of it is still good.
    std::optional<QList<CopyTemplate>> copyTemplates(const char *key)
    {
        const QJsonValue v = member(key);
        if (v.isUndefined())
            return std::nullopt;
        const auto decoded = CopyTemplates::fromJson(v);
        if (!decoded)
            m_ok = false;
        // On a decoding failure this gives nullopt, which looks the same as a missing key; m_ok is
        // what tells the two apart.
        return decoded ? std::optional(decoded->formats) : std::nullopt;
    }
    double number(const char *key)
    {
        const QJsonValue v = member(key);
        if (!v.isDouble())
            m_ok = false;
        // Any number is accepted; nothing here limits windowOpacity to a range.
        return v.toDouble();
    }
    AppTheme theme(const char *key) { return require(AppThemes::fromRawValue(stringValue(key)), AppTheme::system); }
    TrayIconStyle trayIconStyle(const char *key)
    {
        return require(TrayIconStyles::fromRawValue(stringValue(key)), TrayIconStyle::hex);
    }
    QList<MyPaletteColor> palette(const char *key) { return require(Palettes::decodeColors(member(key)), {}); }

    std::optional<QMap<QString, QByteArray>> shortcuts(const char *key)
    {
        const QJsonValue v = member(key);
        // A JSON null counts as absent, the same as a missing key.
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isObject()) {
            m_ok = false;
            return std::nullopt;
        }
        QMap<QString, QByteArray> map;
        const QJsonObject object = v.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto decoded = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            // The decode above also runs for a non-string value (toString gives an empty string
            // then), so this type check is what rejects such a value. One bad entry drops the
            // whole map and fails the record.
            if (!it.value().isString() || !decoded) {
                m_ok = false;
                return std::nullopt;
            }
            map.insert(it.key(), *decoded);
        }
        return map;
    }

private:
    // A missing key gives an undefined QJsonValue, which each reader treats as absent or as
    // mistyped.
    QJsonValue member(const char *key) const { return m_object.value(QLatin1StringView(key)); }

    QString stringValue(const char *key)
    {
        const QJsonValue v = member(key);
        if (!v.isString())
            m_ok = false;
        return v.toString();
    }

    template <typename T>
    T require(std::optional<T> value, T fallback)
    {
        if (!value)
            m_ok = false;
        return value.value_or(std::move(fallback));
    }

    // This is a reference, so the reader must not outlive the object. fromJson keeps that object
    // as a local for the whole read.
    const QJsonObject &m_object;
    bool m_ok = true;
};

// The format chosen over each notation: written only when there is one.
const std::pair<const char *, QString AppConfiguration::*> templateMembers[] = {
    {"slot1Template", &AppConfiguration::slot1Template},
    {"slot2Template", &AppConfiguration::slot2Template},
    {"slot3Template", &AppConfiguration::slot3Template},
    {"slot4Template", &AppConfiguration::slot4Template},
    {"foregroundColorTemplate", &AppConfiguration::foregroundColorTemplate},
    {"backgroundColorTemplate", &AppConfiguration::backgroundColorTemplate}};

} // namespace

QJsonObject AppConfiguration::toJson() const
{
    // These keys are written unconditionally because fromJson requires them. Palettes::encode
    // gives JSON bytes, which are parsed back here so that the palette sits in the object as an
    // array rather than as a string.
    QJsonObject object{
        {QStringLiteral("slot1Format"), CopyFormats::rawValue(slot1Format)},
        {QStringLiteral("slot2Format"), CopyFormats::rawValue(slot2Format)},
        {QStringLiteral("slot3Format"), CopyFormats::rawValue(slot3Format)},
        {QStringLiteral("slot4Format"), CopyFormats::rawValue(slot4Format)},
        {QStringLiteral("foregroundColorFormat"), CopyFormats::rawValue(foregroundColorFormat)},
        {QStringLiteral("backgroundColorFormat"), CopyFormats::rawValue(backgroundColorFormat)},
        {QStringLiteral("myPalette"), QJsonDocument::fromJson(Palettes::encode(myPalette)).array()},
        {QStringLiteral("isAlwaysOnTop"), isAlwaysOnTop},
        {QStringLiteral("autoCopyHex"), autoCopyHex},
        {QStringLiteral("showContrastChecker"), showContrastChecker},
        {QStringLiteral("showAPCAContrast"), showAPCAContrast},
        {QStringLiteral("autoApplyComplementary"), autoApplyComplementary},
        {QStringLiteral("windowOpacity"), windowOpacity},
        {QStringLiteral("appTheme"), AppThemes::rawValue(appTheme)},
        {QStringLiteral("hideMainWindowOnLaunch"), hideMainWindowOnLaunch},
        {QStringLiteral("launchAtLogin"), launchAtLogin},
        {QStringLiteral("trayIconStyle"), TrayIconStyles::rawValue(trayIconStyle)},
    };
    // Empty choices are left out. fromJson reads a missing key back as an empty string, so the
    // record round-trips unchanged.
    for (const auto &[key, member] : templateMembers) {
        if (!(this->*member).isEmpty())
            object.insert(QLatin1StringView(key), this->*member);
    }
    // Left out when unset; fromJson reads a missing key back as nullopt.
    if (copyTemplates)
        object.insert(QStringLiteral("copyTemplates"), CopyTemplates::toJson(*copyTemplates));
    if (shortcuts) {
        QJsonObject map;
        for (auto it = shortcuts->begin(); it != shortcuts->end(); ++it)
            map.insert(it.key(), QString::fromLatin1(it.value().toBase64()));
        object.insert(QStringLiteral("shortcuts"), map);
    }
    return object;
}

std::optional<AppConfiguration> AppConfiguration::fromJson(const QJsonValue &json)
{
    // A non-object fails at once, before any member is read.
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    StrictReader read(object);
    AppConfiguration config;
    config.slot1Format = read.copyFormat("slot1Format");
    config.slot2Format = read.copyFormat("slot2Format");
    config.slot3Format = read.copyFormat("slot3Format");
    config.slot4Format = read.copyFormat("slot4Format");
    config.foregroundColorFormat = read.copyFormat("foregroundColorFormat");
    config.backgroundColorFormat = read.copyFormat("backgroundColorFormat");
    for (const auto &[key, member] : templateMembers)
        config.*member = read.optionalString(key);
    config.copyTemplates = read.copyTemplates("copyTemplates");
    config.myPalette = read.palette("myPalette");
    config.isAlwaysOnTop = read.boolean("isAlwaysOnTop");
    config.autoCopyHex = read.boolean("autoCopyHex");
    config.showContrastChecker = read.boolean("showContrastChecker");
    // A missing key gives false, the same value as the member's default.
    config.showAPCAContrast = read.optionalBoolean("showAPCAContrast", false);
    config.autoApplyComplementary = read.boolean("autoApplyComplementary");
    config.windowOpacity = read.number("windowOpacity");
    config.appTheme = read.theme("appTheme");
    config.hideMainWindowOnLaunch = read.boolean("hideMainWindowOnLaunch");
    config.launchAtLogin = read.boolean("launchAtLogin");
    config.trayIconStyle = read.trayIconStyle("trayIconStyle");
    config.shortcuts = read.shortcuts("shortcuts");
    // This is the only point that turns the reads into a result, so any earlier failure discards
    // everything read.
    if (!read.ok())
        return std::nullopt;
    return config;
}
