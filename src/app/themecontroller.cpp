#include "themecontroller.h"

#include "settings/settingsmanager.h"
#include "style/themecolors.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

bool isLightPalette(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    return ColorValue::clipped(window.redF(), window.greenF(), window.blueF()).isLight();
}

// The theme whose palette stands in for the desktop's when that one is of the
// other kind than the scheme the desktop prefers: Qt 6.4 on X11 keeps a light
// palette whatever the desktop portal says.
AppTheme standInFor(PreferredColorScheme scheme, const QPalette &desktop)
{
    const bool desktopIsLight = isLightPalette(desktop);
    if (scheme == PreferredColorScheme::dark && desktopIsLight)
        return AppTheme::dark;
    if (scheme == PreferredColorScheme::light && !desktopIsLight)
        return AppTheme::light;
    return AppTheme::system;
}

} // namespace

ThemeController::ThemeController(SettingsManager &settings, std::unique_ptr<DesktopAppearance> appearance,
                                 QObject *parent)
    : QObject(parent), m_settings(settings), m_appearance(std::move(appearance))
{
    qApp->installEventFilter(this);
    connect(&m_settings, &SettingsManager::appThemeChanged, this, &ThemeController::apply);
    connect(m_appearance.get(), &DesktopAppearance::colorSchemeChanged, this, &ThemeController::colorSchemeChanged);
    apply();
}

void ThemeController::apply()
{
    // A palette with nothing set resolves to the desktop's, and keeps
    // following it when the desktop changes. The theme's palette is built on
    // it, and windows that keep out of the theme take theirs from it.
    QApplication::setPalette(QPalette());
    const QPalette desktop = QApplication::palette();
    m_desktopPalette = desktop;
    AppTheme theme = m_settings.appTheme();
    if (theme == AppTheme::system)
        theme = standInFor(m_appearance->colorScheme(), desktop);
    if (AppThemes::forcedAppearance(theme) != ForcedAppearance::none) {
        QApplication::setPalette(themedPalette(theme, desktop));
    } else {
        // The desktop's own but for its secondary text, which may be too faint
        // to read (Fusion's is half the text colour); set alone, so the rest
        // keeps following the desktop.
        QPalette readable;
        readable.setColor(QPalette::All, QPalette::PlaceholderText, ThemeColors::of(theme, desktop).secondaryText);
        QApplication::setPalette(readable);
    }
    m_appearancePalette = ::appearancePalette(theme, desktop);
    emit appearancePaletteChanged(m_appearancePalette);
}

bool ThemeController::desktopIsDark() const
{
    switch (m_appearance->colorScheme()) {
    case PreferredColorScheme::dark: return true;
    case PreferredColorScheme::light: return false;
    case PreferredColorScheme::noPreference: break;
    }
    return !isLightPalette(m_desktopPalette);
}

bool ThemeController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ThemeChange)
        desktopThemeChanged();
    return QObject::eventFilter(watched, event);
}

void ThemeController::desktopThemeChanged()
{
    // Every window hears of the change; the palette is chosen again and the
    // settings hear of it once.
    if (m_changePending)
        return;
    m_changePending = true;
    QTimer::singleShot(0, this, [this] {
        m_changePending = false;
        apply();
        m_settings.systemAppearanceChanged();
        emit desktopAppearanceChanged();
    });
}

void ThemeController::colorSchemeChanged()
{
    apply();
    m_settings.systemAppearanceChanged();
    emit desktopAppearanceChanged();
}
