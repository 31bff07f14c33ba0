#pragma once

#include "main/traypanel.h"
#include "windows/ownedwindow.h"

#include <QObject>

class ColorPickerLogic;
class DesktopServices;
class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;
class SettingsManager;
class ThemeController;
class TrayView;

// The tray icon: the foreground colour with its hex as tool tip (or the
// eyedropper), the panel on a left click, the application's commands in its
// context menu.
class TrayIconController : public QObject
{
    Q_OBJECT

public:
    TrayIconController(SettingsManager &settings, ColorPickerLogic &logic, DesktopServices &desktop,
                       const ThemeController &theme, QObject *parent = nullptr);
    ~TrayIconController() override;

    // Nothing until a tray shows it.
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *menu() const { return m_menu; }
    // The label's text: the foreground's hex with one "#" ("#FFFFFF" when empty).
    QString hexLabel() const;
    bool showsHex() const;

    // Opens the panel at the icon, or closes it when open.
    void togglePanel();
    TrayPanel *panel() const { return m_panel.existing(); }
    TrayView *panelView() const { return m_panelView; }

signals:
    void showWindowRequested();
    void settingsRequested();
    // The panel's eye: the main window with its colour vision sheet.
    void colorVisionRequested();
    void aboutRequested();
    void helpRequested();
    void checkForUpdatesRequested();
    void quitRequested();

private:
    void createIcon();
    void updateIcon();
    TrayPanel *createPanel();
    void placePanel(TrayPanel *panel);

    SettingsManager &m_settings;
    ColorPickerLogic &m_logic;
    DesktopServices &m_desktop;
    const ThemeController &m_theme;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_menu;
    TrayView *m_panelView = nullptr;
    OwnedWindow<TrayPanel> m_panel;
};
