#pragma once

#include "ownedwindow.h"

#include <QObject>

class AuthManager;
class DesktopServices;
class LibraryView;
class SettingsManager;

// Owns the library window: made on first use, then raised again each time it
// is asked for instead of opening a second one.
class LibraryWindowController : public QObject
{
    Q_OBJECT

public:
    LibraryWindowController(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop,
                            QObject *parent = nullptr);

    void show();
    QWidget *window() const { return m_window.existing(); }
    LibraryView *view() const { return m_view; }

private:
    QWidget *createWindow();

    SettingsManager &m_settings;
    AuthManager &m_auth;
    DesktopServices &m_desktop;
    LibraryView *m_view = nullptr;
    OwnedWindow<QWidget> m_window;
};
