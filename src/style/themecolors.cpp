/*
 * Turns a theme's colour definitions into concrete colours and palettes. resolve takes either a
 * theme's fixed value or a desktop palette role scaled by the value's alpha. ThemeColors::of
 * resolves each colour, then pushes secondary text, accent ink and text on the accent to
 * textContrast. themedPalette builds a whole palette for themes that force light or dark.
 * appearancePalette gives widgets the desktop's palette or a plain light or dark one, depending on
 * whether the forced appearance matches the desktop's.
 */
#include "themecolors.h"

#include "color/contrast.h"
#include "readableink.h"

#include <QGuiApplication>

QColor toQColor(const ColorValue &color) { return QColor::fromRgbF(color.red, color.green, color.blue, color.alpha); }

QColor brightened(const QColor &color, qreal amount)
{
    // Adds amount to each channel, clamped to 0..1, and keeps the alpha; 0.9 plus 0.2 gives 1.
    const auto shift = [amount](float channel) { return float(qBound(0.0, channel + amount, 1.0)); };
    return QColor::fromRgbF(shift(color.redF()), shift(color.greenF()), shift(color.blueF()), color.alphaF());
}

namespace {

ColorValue opaque(const QColor &color) { return ColorValue::clipped(color.redF(), color.greenF(), color.blueF()); }

QColor resolve(const ThemeColor &color, const QPalette &desktop)
{
    QColor c;
    switch (color.role) {
    // A fixed colour is returned with its own alpha.
    case SystemColorRole::none: return toQColor(color.value);
    case SystemColorRole::accent: c = desktop.color(QPalette::Highlight); break;
    case SystemColorRole::windowBackground: c = desktop.color(QPalette::Window); break;
    case SystemColorRole::controlBackground: c = desktop.color(QPalette::Base); break;
    case SystemColorRole::label: c = desktop.color(QPalette::WindowText); break;
    case SystemColorRole::secondaryLabel: c = desktop.color(QPalette::PlaceholderText); break;
    }
    // The theme value's alpha scales the desktop colour's, so 0.5 over an opaque highlight gives
    // half opacity.
    c.setAlphaF(c.alphaF() * color.value.alpha);
    return c;
}

qreal borderWidthOf(AppTheme theme)
{
    switch (theme) {
    case AppTheme::blackPink:
    case AppTheme::cloudCinnamon: return 2;
    case AppTheme::midnightMoon: return 1.5;
    default: return 1;
    }
}

} // namespace

ThemeColors ThemeColors::of(AppTheme theme, const QPalette &desktop)
{
    // The two empty colours are filled below, once the colours they derive from are known.
    ThemeColors colors{resolve(AppThemes::accentColor(theme), desktop),
                       resolve(AppThemes::mainBackgroundColor(theme), desktop),
                       resolve(AppThemes::sectionBackgroundColor(theme), desktop),
                       resolve(AppThemes::borderColor(theme), desktop),
                       resolve(AppThemes::textColor(theme), desktop),
                       resolve(AppThemes::secondaryTextColor(theme), desktop),
                       borderWidthOf(theme),
                       QColor(),
                       QColor()};
    // The desktop's secondary colour (the system theme's) may be fainter
    // than text needs on either ground; the themes' own already read.
    colors.secondaryText = readableInk(readableFade(colors.secondaryText, 1.0, colors.mainBackground),
                                       colors.sectionBackground, textContrast);
    // Accent ink must read on the accent wash laid over the main background, the ground a washed
    // accent area shows.
    QColor wash = colors.accent;
    wash.setAlphaF(accentWashOpacity);
    colors.accentInk = readableInk(colors.accent, compositedOver(wash, colors.mainBackground), textContrast);
    const ColorValue accent = opaque(colors.accent);
    // Text on the accent starts as white or a near-black, whichever stands out more on the opaque
    // accent. It is moved further only if it is still under 4.5:1.
    colors.onAccent = readableInk(contrastRatio(ColorValue::white(), accent)
                                          >= contrastRatio(ColorValue::black(), accent)
                                      ? QColor(Qt::white)
                                      : QColor(0x21, 0x25, 0x29),
                                  colors.accent, textContrast);
    return colors;
}

ThemeColors ThemeColors::of(AppTheme theme) { return of(theme, QGuiApplication::palette()); }

QPalette themedPalette(AppTheme theme, const QPalette &desktop)
{
    const ForcedAppearance appearance = AppThemes::forcedAppearance(theme);
    // Themes that force no appearance keep the desktop palette unchanged.
    if (appearance == ForcedAppearance::none)
        return desktop;

    const ThemeColors colors = ThemeColors::of(theme, desktop);
    const bool dark = appearance == ForcedAppearance::dark;
    const QColor window = colors.mainBackground;
    // Fields are the window lightened by 25% in dark, plain white in light.
    const QColor field = dark ? window.lighter(125) : QColor(Qt::white);
    QColor secondary = colors.secondaryText;
    // Placeholder text is made opaque, dropping any alpha the secondary colour had.
    secondary.setAlpha(255);

    QPalette p;
    // The arguments follow setColorGroup's order: window text, button, light, dark, mid, text,
    // bright text, base and window. Buttons take the section fill, and the bevel shades come from
    // the window colour.
    p.setColorGroup(QPalette::All, colors.text, colors.sectionBackground, window.lighter(dark ? 160 : 110),
                    window.darker(dark ? 160 : 130), window.darker(dark ? 120 : 115), colors.text,
                    dark ? QColor(Qt::white) : QColor(Qt::black), field, window);
    p.setColor(QPalette::All, QPalette::AlternateBase, colors.sectionBackground);
    p.setColor(QPalette::All, QPalette::Highlight, colors.accent);
    p.setColor(QPalette::All, QPalette::HighlightedText, colors.onAccent);
    p.setColor(QPalette::All, QPalette::Link, colors.accentInk);
    p.setColor(QPalette::All, QPalette::LinkVisited, colors.accentInk);
    p.setColor(QPalette::All, QPalette::PlaceholderText, secondary);
    p.setColor(QPalette::All, QPalette::ToolTipBase, dark ? QColor(0x2C, 0x2E, 0x33) : QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::All, QPalette::ToolTipText, dark ? QColor(0xF8, 0xF9, 0xFA) : QColor(0x21, 0x25, 0x29));
    p.setColor(QPalette::All, QPalette::Shadow, QColor(0, 0, 0, dark ? 200 : 120));
    // Disabled text in all three roles is the theme's text at 40% alpha.
    QColor disabledText = colors.text;
    disabledText.setAlphaF(0.4);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QPalette appearancePalette(AppTheme theme, const QPalette &desktop)
{
    const ForcedAppearance appearance = AppThemes::forcedAppearance(theme);
    const QColor window = desktop.color(QPalette::Window);
    // Whether the desktop is light is judged by its window colour alone.
    const bool desktopIsLight = ColorValue::clipped(window.redF(), window.greenF(), window.blueF()).isLight();
    // The desktop palette is kept when nothing is forced or the forced appearance already matches,
    // as with a light theme on a light desktop.
    if (appearance == ForcedAppearance::none || (appearance == ForcedAppearance::light) == desktopIsLight) {
        // Every role counts as set: a widget given it keeps it when the
        // application's palette changes to the theme's.
        QPalette own = desktop;
        // But for a secondary colour that reads on its grounds.
        own.setColor(QPalette::All, QPalette::PlaceholderText,
                     ThemeColors::of(AppTheme::system, desktop).secondaryText);
        own.setResolveMask(QPalette::ResolveMask(~0ULL));
        return own;
    }
    // Otherwise the plain light or dark theme's palette is used, with the desktop's selection
    // colours put back.
    QPalette plain = themedPalette(appearance == ForcedAppearance::light ? AppTheme::light : AppTheme::dark, desktop);
    // The desktop's selection colour marks selections and, on the other
    // background, links too (its link colour is made for its own
    // background), taken as far as they need to read there.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        plain.setColor(QPalette::All, role, desktop.color(role));
    // Links use the desktop's highlight, moved only as far as 4.5:1 needs on the new window
    // colour.
    const QColor link = readableInk(desktop.color(QPalette::Highlight), plain.color(QPalette::Window), textContrast);
    for (QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited})
        plain.setColor(QPalette::All, role, link);
    return plain;
}
