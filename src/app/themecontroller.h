#pragma once

#include "desktop/desktopappearance.h"

#include <QObject>
#include <QPalette>
#include <memory>

class SettingsManager;

// Gives every window the chosen theme's palette: a forced light or dark one,
// or for the system theme the desktop's own, following the desktop's changes
// and its preferred colour scheme.
class ThemeController : public QObject
{
    Q_OBJECT

public:
    ThemeController(SettingsManager &settings, std::unique_ptr<DesktopAppearance> appearance,
                    QObject *parent = nullptr);

    void apply();
    // What a window that keeps out of the theme's colours is drawn with now.
    QPalette appearancePalette() const { return m_appearancePalette; }
    // Whether the desktop draws its own parts, the tray's panel among them,
    // dark: its preferred scheme, or without one its palette. Tintora's theme
    // has no say in it.
    bool desktopIsDark() const;

signals:
    void appearancePaletteChanged(const QPalette &palette);
    // The desktop's scheme or palette changed (not the theme).
    void desktopAppearanceChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void desktopThemeChanged();
    void colorSchemeChanged();

    SettingsManager &m_settings;
    std::unique_ptr<DesktopAppearance> m_appearance;
    bool m_changePending = false;
    QPalette m_appearancePalette;
    QPalette m_desktopPalette;
};
