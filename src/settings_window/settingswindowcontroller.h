#pragma once

#include "windows/ownedwindow.h"

#include <QObject>

class AuthManager;
class ColorPickerLogic;
class DesktopServices;
class SettingsManager;
class SettingsView;

// Owns the settings window: made on first use, then raised again each time
// it is asked for instead of opening a second one.
class SettingsWindowController : public QObject
{
    Q_OBJECT

public:
    SettingsWindowController(SettingsManager &settings, AuthManager &auth, const ColorPickerLogic &logic,
                             DesktopServices &desktop, QObject *parent = nullptr);

    void show();
    QWidget *window() const { return m_window.existing(); }
    SettingsView *view() const { return m_view; }

signals:
    // "Sign In" in the General tab: the main window shows the sign-in form.
    void mainWindowRequested();
    void checkForUpdatesRequested();

private:
    QWidget *createWindow();

    SettingsManager &m_settings;
    AuthManager &m_auth;
    const ColorPickerLogic &m_logic;
    DesktopServices &m_desktop;
    SettingsView *m_view = nullptr;
    OwnedWindow<QWidget> m_window;
};
