/*
 * Builds the settings window through an OwnedWindow whose factory is createWindow. The controller
 * passes on the view's two requests as its own signals. m_view stays null until that factory has
 * run once.
 */
#include "settingswindowcontroller.h"

#include "settingsview.h"

SettingsWindowController::SettingsWindowController(SettingsManager &settings, AuthManager &auth,
                                                   const ColorPickerLogic &logic, DesktopServices &desktop,
                                                   QObject *parent)
    : QObject(parent), m_settings(settings), m_auth(auth), m_logic(logic), m_desktop(desktop), m_window([this] {
          return createWindow();
      })
{ }

QWidget *SettingsWindowController::createWindow()
{
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("settings"));
    window->setWindowTitle(QStringLiteral("Settings"));
    m_view = new SettingsView(m_settings, m_auth, m_logic, m_desktop, window);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The window is fixed at the view's constant size, 780 by 720, before centring, so it is
    // centred at its final size.
    window->setFixedSize(SettingsView::windowSize);
    connect(m_view, &SettingsView::mainWindowRequested, this, &SettingsWindowController::mainWindowRequested);
    connect(m_view, &SettingsView::checkForUpdatesRequested, this, &SettingsWindowController::checkForUpdatesRequested);
    centerOnScreen(window);
    return window;
}

void SettingsWindowController::show() { m_window.show(); }
