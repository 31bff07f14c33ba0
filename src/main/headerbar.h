#pragma once

#include <QWidget>

class AuthManager;
class DesktopServices;
class QPushButton;
class QSlider;
class QToolButton;
class SettingsManager;
struct ThemeColors;

// The main window's top row: icon, Sign In while nobody is signed in, the
// window opacity, always on top, the floating palette and settings. Where the
// desktop decides stacking or opacity, those two are shown disabled, saying so.
class HeaderBar : public QWidget
{
    Q_OBJECT

public:
    HeaderBar(SettingsManager &settings, AuthManager &auth, const DesktopServices &desktop, QWidget *parent = nullptr);

    QPushButton *signInButton() const { return m_signIn; }
    QSlider *opacitySlider() const { return m_opacity; }
    QToolButton *pinButton() const { return m_pin; }
    QToolButton *floatingPaletteButton() const { return m_floatingPalette; }
    QToolButton *settingsButton() const { return m_settingsButton; }

signals:
    // The floating palette button: show the palette, or hide it when shown.
    void floatingPaletteRequested();
    void settingsRequested();

private:
    void applyTheme(const ThemeColors &colors);
    void updateSignIn();
    void updateOpacity();
    void updateIcons();

    SettingsManager &m_settings;
    AuthManager &m_auth;
    QPushButton *m_signIn;
    QSlider *m_opacity;
    QToolButton *m_pin;
    QToolButton *m_floatingPalette;
    QToolButton *m_settingsButton;
};
