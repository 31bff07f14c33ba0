/*
 * Builds the library window on first use: the OwnedWindow member calls createWindow the first time
 * show asks for it, and later calls bring that same window forward.
 */
#include "librarywindowcontroller.h"

#include "libraryview.h"

LibraryWindowController::LibraryWindowController(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop,
                                                 QObject *parent)
    : QObject(parent), m_settings(settings), m_auth(auth), m_desktop(desktop), m_window([this] {
          return createWindow();
      })
{ }

QWidget *LibraryWindowController::createWindow()
{
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("library"));
    window->setWindowTitle(QStringLiteral("Library"));
    // m_view stays null until the window is first made, so view() returns nothing before the first
    // show.
    m_view = new LibraryView(m_settings, m_auth, m_desktop, window);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    window->resize(460, 640);
    centerOnScreen(window);
    return window;
}

void LibraryWindowController::show() { m_window.show(); }
