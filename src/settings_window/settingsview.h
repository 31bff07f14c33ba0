#pragma once

#include <QTabWidget>

class AuthManager;
class ColorPickerLogic;
class DesktopServices;
class GeneralSettingsTab;
class SettingsManager;
class ShortcutSettingsTab;

// The settings window's content: the General and Shortcuts tabs, the one
// shown kept in the settings so the window opens where it was left.
class SettingsView : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr QSize windowSize{780, 720};

    SettingsView(SettingsManager &settings, AuthManager &auth, const ColorPickerLogic &logic, DesktopServices &desktop,
                 QWidget *parent = nullptr);

    GeneralSettingsTab *generalTab() const { return m_general; }
    ShortcutSettingsTab *shortcutsTab() const { return m_shortcuts; }

signals:
    void mainWindowRequested();
    void checkForUpdatesRequested();

private:
    SettingsManager &m_settings;
    GeneralSettingsTab *m_general;
    ShortcutSettingsTab *m_shortcuts;
};
