/*
 * Answers every per-theme question by looking the theme up in a table. Each row holds the theme's
 * raw name, display name, forced appearance and fixed colours as hex text. Colour queries return a
 * fixed colour parsed from the row for most themes. For the system theme they return a desktop
 * colour role whose components are zero and whose alpha carries the opacity. Text colour is chosen
 * by forced appearance alone, and the preview swatch is assembled from the other queries.
 */
#include "apptheme.h"

namespace AppThemes {
namespace {

// Colour fields are six hex digits without '#'. The system row leaves them empty because its
// colours come from desktop roles. borderOpacity applies to the border colour only.
struct ThemeInfo {
    AppTheme theme;
    const char *raw;
    const char *displayName;
    ForcedAppearance appearance;
    const char *accent;
    const char *mainBackground;
    const char *sectionBackground;
    const char *border;
    double borderOpacity;
    const char *secondaryText;
};

// Colours of the fixed themes; the system theme's come from the desktop.
constexpr ThemeInfo themes[] = {
    {AppTheme::system, "system", "System", ForcedAppearance::none, "", "", "", "", 0.5, ""},
    {AppTheme::light, "light", "Light", ForcedAppearance::light, "228BE6", "FFFFFF", "F1F3F5", "495057", 0.5, "495057"},
    {AppTheme::dark, "dark", "Dark", ForcedAppearance::dark, "339AF0", "25262B", "1A1B1E", "ADB5BD", 0.5, "ADB5BD"},
    {AppTheme::pink, "pink", "Lovely Pink", ForcedAppearance::light, "FF69B4", "FFF0F5", "FFE0E9", "495057", 0.5,
     "495057"},
    {AppTheme::blackPink, "blackPink", "Black Pink", ForcedAppearance::dark, "ff59c7", "121212", "1E1E1E", "ff59c7",
     0.5, "ff59c7"},
    {AppTheme::cloudCinnamon, "cloudCinnamon", "Cinnamo", ForcedAppearance::light, "B3E5FC", "FFFFFF", "F0F8FF",
     "B3E5FC", 1.0, "495057"},
    {AppTheme::matchaLatte, "matchaLatte", "Matcha", ForcedAppearance::light, "2D3136", "AAB15C", "DFDFC8", "2D3136",
     0.5, "2D3136"},
    {AppTheme::midnightMoon, "midnightMoon", "Midnight", ForcedAppearance::dark, "FFD700", "1A1A2E", "16213E", "FFD701",
     1.0, "ADB5BD"},
    {AppTheme::peachFuzz, "peachFuzz", "Peach", ForcedAppearance::light, "B2856A", "FFBE98", "FFD8C0", "495057", 0.5,
     "495057"},
    {AppTheme::champagneGold, "champagneGold", "Sand", ForcedAppearance::light, "D4AF37", "F5F5DC", "ECECC6", "495057",
     0.5, "495057"},
};

// Linear search. A value that has no row falls back to the system row, so every lookup yields a
// row.
const ThemeInfo &info(AppTheme theme)
{
    for (const ThemeInfo &t : themes) {
        if (t.theme == theme)
            return t;
    }
    return themes[0];
}

// fromHexOrBlack turns an empty or malformed string into black. Alpha is then overwritten with the
// opacity, so for example fixed("495057", 0.5) gives that grey at half opacity.
ThemeColor fixed(const char *hex, double opacity = 1.0)
{
    ColorValue value = ColorValue::fromHexOrBlack(QString::fromLatin1(hex));
    value.alpha = opacity;
    return {SystemColorRole::none, value};
}

ThemeColor desktop(SystemColorRole role, double opacity = 1.0) { return {role, ColorValue{0, 0, 0, opacity}}; }

} // namespace

QString rawValue(AppTheme theme) { return QString::fromLatin1(info(theme).raw); }

// Exact, case-sensitive match against the raw names: "dark" gives AppTheme::dark, while "Dark"
// gives nullopt.
std::optional<AppTheme> fromRawValue(const QString &raw)
{
    for (const ThemeInfo &t : themes) {
        if (raw == QLatin1StringView(t.raw))
            return t.theme;
    }
    return std::nullopt;
}

QString displayName(AppTheme theme) { return QString::fromLatin1(info(theme).displayName); }

ForcedAppearance forcedAppearance(AppTheme theme) { return info(theme).appearance; }

ThemeColor accentColor(AppTheme theme)
{
    return theme == AppTheme::system ? desktop(SystemColorRole::accent) : fixed(info(theme).accent);
}

ThemeColor mainBackgroundColor(AppTheme theme)
{
    return theme == AppTheme::system ? desktop(SystemColorRole::windowBackground) : fixed(info(theme).mainBackground);
}

ThemeColor sectionBackgroundColor(AppTheme theme)
{
    return theme == AppTheme::system ? desktop(SystemColorRole::controlBackground)
                                     : fixed(info(theme).sectionBackground);
}

ThemeColor borderColor(AppTheme theme)
{
    const ThemeInfo &t = info(theme);
    // This is the only colour where the system row's own data is used: its borderOpacity of 0.5
    // becomes the alpha of the desktop colour.
    return theme == AppTheme::system ? desktop(SystemColorRole::secondaryLabel, t.borderOpacity)
                                     : fixed(t.border, t.borderOpacity);
}

ThemeColor textColor(AppTheme theme)
{
    // Goes by appearance rather than by theme. Pink forces light, so it gets 212529, and Midnight
    // forces dark, so it gets F8F9FA.
    switch (forcedAppearance(theme)) {
    case ForcedAppearance::none: return desktop(SystemColorRole::label);
    case ForcedAppearance::light: return fixed("212529");
    case ForcedAppearance::dark: return fixed("F8F9FA");
    }
    // Reached only by a value outside the enum; it falls back to the desktop colour.
    return desktop(SystemColorRole::label);
}

ThemeColor secondaryTextColor(AppTheme theme)
{
    return theme == AppTheme::system ? desktop(SystemColorRole::secondaryLabel) : fixed(info(theme).secondaryText);
}

ThemeSwatch previewSwatch(AppTheme theme)
{
    // The system case uses fixed colours rather than desktop roles, so the swatch never depends on
    // the desktop. Light and dark repeat their background on both halves.
    switch (theme) {
    case AppTheme::system: return {fixed("FFFFFF"), fixed("333333")};
    case AppTheme::light:
    case AppTheme::dark: return {mainBackgroundColor(theme), mainBackgroundColor(theme)};
    default: return {mainBackgroundColor(theme), accentColor(theme)};
    }
}

} // namespace AppThemes
