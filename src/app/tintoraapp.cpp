#include "tintoraapp.h"

#include "account/authmanager.h"
#include "color/colornamemanager.h"
#include "desktop/desktopservices.h"
#include "desktop/shortcutconflicts.h"
#include "main/mainwindow.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/inputmanager.h"
#include "picking/gui/screenpick.h"
#include "picking/gui/toastwindowcontroller.h"
#include "picking/historymanager.h"
#include "platform/applinks.h"
#include "platform/log.h"
#include "platform/preferencesstore.h"
#include "platform/singleinstance.h"
#include "savefailurenotice.h"
#include "settings/settingsmanager.h"
#include "settings_window/settingswindowcontroller.h"
#include "style/icons.h"
#include "style/plaintext.h"
#include "themecontroller.h"
#include "trayiconcontroller.h"
#include "updatercontroller.h"
#include "windows/aboutwindowcontroller.h"
#include "windows/floatingpalettewindowcontroller.h"
#include "windows/librarywindowcontroller.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The quiet update check waits this long after the window shows.
constexpr int backgroundCheckDelayMs = 3000;
// The latest the rest of start-up waits for the window's first frame.
constexpr int finishStartLatestMs = 1000;

} // namespace

TintoraApp::TintoraApp(std::unique_ptr<DesktopServices> desktop, QObject *parent)
    : QObject(parent),
      m_desktop(std::move(desktop)),
      m_auth(AuthManager::shared()),
      m_settings(std::make_unique<SettingsManager>()),
      m_saveFailureNotice(std::make_unique<SaveFailureNotice>(PreferencesStore::standard())),
      m_history(std::make_unique<HistoryManager>()),
      m_logic(std::make_unique<ColorPickerLogic>()),
      m_screenPick(std::make_unique<ScreenPick>(*m_logic, *m_history, *m_settings, *m_desktop)),
      m_updater(
          std::make_unique<UpdaterController>(UpdaterController::configuredFeed(), QStringLiteral(TINTORA_VERSION))),
      m_theme(std::make_unique<ThemeController>(*m_settings, m_desktop->createAppearance())),
      m_mainWindow(
          [this] { return new MainWindow(*m_settings, *m_history, *m_logic, m_auth, *m_screenPick, *m_desktop); }),
      m_about(std::make_unique<AboutWindowController>(*m_desktop)),
      m_floatingPalette(std::make_unique<FloatingPaletteWindowController>(*m_desktop)),
      m_settingsWindow(std::make_unique<SettingsWindowController>(*m_settings, m_auth, *m_logic, *m_desktop)),
      m_library(std::make_unique<LibraryWindowController>(*m_settings, m_auth, *m_desktop))
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window of the app (settings, library, about...) carries it.
    QApplication::setWindowIcon(Icons::appIcon());
    ToastWindowController::shared().setTranslucentWindows(m_desktop->drawsTranslucentWindows());
    ToastWindowController::shared().setFadesWindows(m_desktop->setsWindowOpacity());
    if (!m_desktop->placesWindows())
        ToastWindowController::shared().setNotifier(
            [desktop = m_desktop.get()](const QString &text, const QColor &dot) { desktop->notify(text, dot); });
    m_logic->setSettings(m_settings.get());

    // The shortcut grabs, the tray and the name list need not hold up the
    // window's first frame.
    connect(m_mainWindow.window(), &MainWindow::firstFramePainted, this, &TintoraApp::finishStart);
    connect(m_mainWindow.window(), &MainWindow::floatingPaletteRequested, this,
            [this] { m_floatingPalette->toggle(*m_logic, *m_settings); });
    connect(m_mainWindow.window(), &MainWindow::settingsRequested, this, &TintoraApp::showSettings);
    // Without a tray the window is the only way back to a running Tintora:
    // closing it ends Tintora rather than leave a process nobody can reach
    // (its state is stored; starting it again is the way back).
    connect(m_mainWindow.window(), &MainWindow::closed, this, [this] {
        if (!m_desktop->showsTrayIcon())
            quit();
    });
    connect(m_mainWindow.window(), &MainWindow::libraryRequested, this, &TintoraApp::showLibrary);
    connect(m_settingsWindow.get(), &SettingsWindowController::mainWindowRequested, this, &TintoraApp::showMainWindow);
    connect(m_settingsWindow.get(), &SettingsWindowController::checkForUpdatesRequested, m_updater.get(),
            &UpdaterController::checkForUpdates);
    connect(m_updater.get(), &UpdaterController::checkFinished, this, &TintoraApp::showUpdateResult);
    m_about->setPalette(m_theme->appearancePalette());
    connect(m_theme.get(), &ThemeController::appearancePaletteChanged, m_about.get(),
            &AboutWindowController::setPalette);
}

TintoraApp::~TintoraApp() = default;

void TintoraApp::start()
{
    // Hidden in the tray only when there is a tray to bring it back from.
    // Otherwise the window comes first and the tray icon right after it.
    if (m_settings->hideMainWindowOnLaunch() && m_desktop->showsTrayIcon()) {
        finishStart();
    } else {
        showMainWindow();
        // A window hidden (or never exposed) before its first frame still
        // gets its tray and shortcuts.
        QTimer::singleShot(finishStartLatestMs, this, &TintoraApp::finishStart);
    }
    if (m_updater->hasFeed())
        QTimer::singleShot(backgroundCheckDelayMs, m_updater.get(), &UpdaterController::checkInBackground);
}

void TintoraApp::finishStart()
{
    ensureInputManager();
    createTray();
    // The first pick shows its magnifier and names its colour at once.
    m_desktop->prepareSampler();
    ColorNameManager::shared();
}

void TintoraApp::createTray()
{
    if (m_tray)
        return;
    m_tray = std::make_unique<TrayIconController>(*m_settings, *m_logic, *m_desktop, *m_theme);
    connect(m_tray.get(), &TrayIconController::showWindowRequested, this, &TintoraApp::showMainWindow);
    connect(m_tray.get(), &TrayIconController::settingsRequested, this, &TintoraApp::showSettings);
    connect(m_tray.get(), &TrayIconController::colorVisionRequested, this, [this] {
        showMainWindow();
        if (MainWindow *window = mainWindow())
            window->showColorVision();
    });
    connect(m_tray.get(), &TrayIconController::aboutRequested, this, &TintoraApp::showAbout);
    connect(m_tray.get(), &TrayIconController::helpRequested, this, &TintoraApp::openHelp);
    connect(m_tray.get(), &TrayIconController::checkForUpdatesRequested, m_updater.get(),
            &UpdaterController::checkForUpdates);
    connect(m_tray.get(), &TrayIconController::quitRequested, this, &TintoraApp::quit);
}

void TintoraApp::serve(SingleInstance &instance)
{
    connect(&instance, &SingleInstance::reopenRequested, this,
            [this](const QByteArray &launchToken) { m_desktop->bringForward(m_mainWindow.window(), launchToken); });
    connect(&instance, &SingleInstance::actionRequested, this, [this](const QString &name) {
        ensureInputManager();
        m_inputManager->handleAction(name);
    });
    // Another process rewrote the preferences (settings, shortcuts, the
    // library, the session): read them back, which re-registers the shortcuts
    // and shows the rest.
    connect(&instance, &SingleInstance::preferencesChanged, this, [this] { m_settings->reload(); });
    // The command line's listing marks these.
    instance.setShortcutConflicts([this] {
        const ShortcutConflicts *conflicts = m_desktop->shortcutConflicts();
        return conflicts ? conflicts->names() : QStringList();
    });
}

void TintoraApp::ensureInputManager()
{
    if (m_inputManager)
        return;
    m_inputManager = std::make_unique<InputManager>(*m_logic, *m_settings, *m_desktop, *m_screenPick);
    m_inputManager->setupMonitors();
}

void TintoraApp::showMainWindow() { m_mainWindow.show(); }

void TintoraApp::showAbout() { m_about->show(); }

void TintoraApp::showSettings() { m_settingsWindow->show(); }

void TintoraApp::showLibrary() { m_library->show(); }

void TintoraApp::openHelp()
{
    const QUrl help = AppLinks::configured().help;
    if (!help.isEmpty())
        m_desktop->openUrl(help);
}

void TintoraApp::quit()
{
    // Closing the windows may ask again (the main window without a tray).
    if (m_quitting)
        return;
    const QScopedValueRollback quitting(m_quitting, true);
    QApplication::closeAllWindows();
    Log::info(QStringLiteral("Application is terminating..."));
    QApplication::quit();
}

void TintoraApp::showUpdateResult(const UpdateCheck &result, bool userInitiated)
{
    using Outcome = UpdateCheck::Outcome;
    if (!userInitiated) {
        if (result.outcome == Outcome::updateAvailable && m_tray && m_tray->trayIcon()) {
            m_tray->trayIcon()->showMessage(
                QStringLiteral("Tintora %1 is available").arg(result.latestVersion),
                QStringLiteral("Choose Check for Updates... in the tray menu for details."));
        }
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Check for Updates"), QString(),
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    switch (result.outcome) {
    case Outcome::noFeed:
        box->setText(QStringLiteral("Tintora updates come from your package manager."));
        box->setInformativeText(QStringLiteral("Update Tintora the way you installed it, for example with apt."));
        break;
    case Outcome::upToDate:
        box->setText(QStringLiteral("You're up to date."));
        box->setInformativeText(
            QStringLiteral("Tintora %1 is the newest version.").arg(QStringLiteral(TINTORA_VERSION)));
        break;
    case Outcome::updateAvailable: {
        box->setText(QStringLiteral("Tintora %1 is available.").arg(result.latestVersion));
        box->setInformativeText(QStringLiteral("You have version %1.").arg(QStringLiteral(TINTORA_VERSION)));
        if (result.downloadUrl.isValid() && !result.downloadUrl.isEmpty()) {
            QPushButton *download = box->addButton(QStringLiteral("Download"), QMessageBox::AcceptRole);
            connect(download, &QPushButton::clicked, this,
                    [this, url = result.downloadUrl] { m_desktop->openUrl(url); });
        }
        break;
    }
    case Outcome::failed:
        box->setIcon(QMessageBox::Warning);
        box->setText(QStringLiteral("Tintora could not check for updates."));
        box->setInformativeText(result.problem);
        break;
    }
    // The feed names the version; a failure quotes the network.
    keepMessageTextsPlain(box);
    box->show();
}
