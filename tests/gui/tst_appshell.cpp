/*
 * Runs one TintoraApp for the whole class: initTestCase builds it over FakeDesktopServices and
 * starts it, and every slot then shares that running instance in declaration order. State
 * therefore carries from slot to slot, so slots that change the theme, tray style, windows or
 * environment put them back before ending. m_desktop keeps a non-owning view of the fake desktop,
 * through which slots read what the app asked of it (opened addresses, shortcut objects) and
 * switch the tray on or off. The update checks build their own UpdaterController over a local feed
 * file or a ScriptedHttpServer, and cleanupTestCase quits the app last.
 */
#include "account/authmanager.h"
#include "app/tintoraapp.h"
#include "app/trayiconcontroller.h"
#include "app/updatercontroller.h"
#include "color/contrast.h"
#include "main/colorvisionsheet.h"
#include "main/contrastrow.h"
#include "main/headerbar.h"
#include "main/mainwindow.h"
#include "main/mypalettesection.h"
#include "main/traybottombar.h"
#include "main/traypanel.h"
#include "main/trayview.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/inputmanager.h"
#include "platform/preferencesstore.h"
#include "settings/settingsmanager.h"
#include "settings_window/accountbox.h"
#include "settings_window/generalsettingstab.h"
#include "settings_window/settingsview.h"
#include "settings_window/settingswindowcontroller.h"
#include "style/themecolors.h"
#include "support/fakedesktop.h"
#include "support/files.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/scriptedhttpserver.h"
#include "support/tempconfig.h"
#include "windows/aboutwindowcontroller.h"
#include "windows/librarywindowcontroller.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Both types are used as data columns and read back through QVariant, which needs them registered
// as metatypes.
Q_DECLARE_METATYPE(UpdateCheck::Outcome)
Q_DECLARE_METATYPE(AppTheme)

// The application shell over fake desktop services: start-up, tray label and
// menu, second-start requests, quitting, and the update check.
class TestAppShell : public QObject
{
    Q_OBJECT

    TempConfig m_config;
    // Non-owning: the object belongs to m_app after initTestCase, so this pointer stays valid only
    // while m_app lives.
    FakeDesktopServices *m_desktop = nullptr;
    std::unique_ptr<TintoraApp> m_app;

private slots:
    void initTestCase()
    {
        // The raw pointer is taken before the move, since the unique_ptr is empty once its object
        // is handed to the app.
        auto desktop = std::make_unique<FakeDesktopServices>();
        m_desktop = desktop.get();
        m_app = std::make_unique<TintoraApp>(std::move(desktop));
        m_app->start();
    }

    void startShowsTheWindowThenTheTrayAndTheShortcutsOnce()
    {
        QVERIFY(m_app->mainWindow()->isVisible());
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        // The input manager and tray are only set up after start returns, so QTRY_VERIFY spins the
        // event loop until they appear.
        QTRY_VERIFY(m_app->inputManager());
        QTRY_VERIFY(m_app->tray());
        QCOMPARE(m_app->logic().settings(), &m_app->settings());

        // Closing and reshowing the window must not set up the shortcuts again: the fake's counter
        // stays at one.
        m_app->mainWindow()->close();
        m_app->showMainWindow();
        QCoreApplication::processEvents();
        QCOMPARE(m_desktop->shortcutObjectsCreated, 1);
    }

    void trayLabelFollowsTheForegroundAndStyle()
    {
        TrayIconController *tray = m_app->tray();
        QVERIFY(tray->showsHex());
        // The tray label is the foreground hex with a leading '#', in upper case as given.
        m_app->logic().setCustomHex(QStringLiteral("FFFFFF"), true);
        QCOMPARE(tray->hexLabel(), QStringLiteral("#FFFFFF"));
        m_app->logic().setCustomHex(QStringLiteral("1A2B3C"), true);
        QCOMPARE(tray->hexLabel(), QStringLiteral("#1A2B3C"));
        m_app->settings().saveTrayIconStyle(TrayIconStyle::icon);
        QVERIFY(!tray->showsHex());
        // The style is put back to hex so later slots find the tray as start-up left it.
        m_app->settings().saveTrayIconStyle(TrayIconStyle::hex);
    }

    void themeSetsEveryWindowsPalette_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");

        // QColor::name() gives lower-case #rrggbb, so the expected colours are written in lower
        // case.
        QTest::newRow("dark") << AppTheme::dark << "#25262b"
                              << "#f8f9fa";
        QTest::newRow("matcha, light") << AppTheme::matchaLatte << "#aab15c"
                                       << "#212529";
        QTest::newRow("midnight, dark") << AppTheme::midnightMoon << "#1a1a2e"
                                        << "#f8f9fa";
    }

    void themeSetsEveryWindowsPalette()
    {
        QFETCH(AppTheme, theme);
        QFETCH(QString, window);
        QFETCH(QString, text);

        // The desktop palette is captured before any theme is applied, so the return to the system
        // theme can be compared with it.
        const QPalette desktop = QApplication::palette();
        m_app->settings().saveAppTheme(theme);
        QCOMPARE(QApplication::palette().color(QPalette::Window).name(), window);
        QCOMPARE(QApplication::palette().color(QPalette::WindowText).name(), text);
        QCOMPARE(m_app->mainWindow()->palette().color(QPalette::Window).name(), window);
        // Back to the system theme: the desktop's own palette again.
        m_app->settings().saveAppTheme(AppTheme::system);
        QCOMPARE(QApplication::palette().color(QPalette::Window), desktop.color(QPalette::Window));
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), desktop.color(QPalette::WindowText));
    }

    void aboutWindowKeepsOutOfTheThemeColours_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<AppTheme>("appearance");

        // The second column names the plain appearance, light or dark, that the About window takes
        // under each theme.
        QTest::newRow("light theme of its own") << AppTheme::pink << AppTheme::light;
        QTest::newRow("dark theme of its own") << AppTheme::midnightMoon << AppTheme::dark;
        QTest::newRow("champagne") << AppTheme::champagneGold << AppTheme::light;
    }

    void aboutWindowKeepsOutOfTheThemeColours()
    {
        QFETCH(AppTheme, theme);
        QFETCH(AppTheme, appearance);

        // Opened before the change: it follows.
        m_app->settings().saveAppTheme(AppTheme::system);
        const QPalette desktop = QApplication::palette();
        m_app->showAbout();
        m_app->settings().saveAppTheme(theme);
        QWidget *about = m_app->about().window();
        // The appearance's plain colours (the desktop's own when it is of
        // that appearance), with the desktop's selection colour.
        const QPalette plain = appearance == AppTheme::light ? desktop : themedPalette(appearance, desktop);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::WindowText})
            QCOMPARE(about->palette().color(role), plain.color(role));
        QCOMPARE(about->palette().color(QPalette::Highlight), desktop.color(QPalette::Highlight));
        // Links: the desktop's own on its own window, else its selection
        // colour, lightened until it reads on the other window.
        const QColor link = about->palette().color(QPalette::Link);
        if (appearance == AppTheme::light) {
            QCOMPARE(link, desktop.color(QPalette::Link));
        } else {
            // A hue within 2 degrees of the desktop highlight shows the link keeps its hue while
            // only its lightness moves.
            QVERIFY(qAbs(link.hsvHue() - desktop.color(QPalette::Highlight).hsvHue()) <= 2);
            const QColor window = plain.color(QPalette::Window);
            // 4.5:1 is the WCAG AA ratio for normal text, measured against the window colour of
            // the plain dark palette.
            QVERIFY(contrastRatio(ColorValue::clipped(link.redF(), link.greenF(), link.blueF()),
                                  ColorValue::clipped(window.redF(), window.greenF(), window.blueF()))
                    >= 4.5);
        }
        // The About window must take neither the theme's main background nor its accent.
        QVERIFY(about->palette().color(QPalette::Window) != ThemeColors::of(theme).mainBackground);
        QVERIFY(about->palette().color(QPalette::Link) != ThemeColors::of(theme).accent);
        about->close();
        // After closing, returning to the system theme gives the window the application palette
        // again.
        m_app->settings().saveAppTheme(AppTheme::system);
        QCOMPARE(about->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    }

    void trayMenuHoldsTheCommands()
    {
        QStringList items;
        // Separators are skipped; the remaining texts must come in exactly this order.
        for (QAction *action : m_app->tray()->menu()->actions()) {
            if (!action->isSeparator())
                items << action->text();
        }
        QCOMPARE(
            items,
            (QStringList{"Show Window", "Settings", "About Tintora", "Tintora Help", "Check for Updates...", "Quit"}));
    }

    void panelTogglesAndShowWindowBringsTheWindow()
    {
        TrayIconController *tray = m_app->tray();
        // Two toggles open and close the panel; the panel width is fixed at TrayView::panelWidth.
        tray->togglePanel();
        QVERIFY(tray->panel()->isVisible());
        QCOMPARE(tray->panel()->width(), TrayView::panelWidth);
        tray->togglePanel();
        QVERIFY(!tray->panel()->isVisible());

        m_app->mainWindow()->hide();
        tray->togglePanel();
        // Emitting the signal directly imitates the panel's button; the window comes back and the
        // panel is hidden in the same step.
        emit tray->panelView()->showWindowRequested();
        QVERIFY(m_app->mainWindow()->isVisible());
        QVERIFY(!tray->panel()->isVisible());
    }

    void panelEyeOpensTheColorVisionSheetOverTheWindow()
    {
        TrayIconController *tray = m_app->tray();
        m_app->mainWindow()->hide();
        tray->togglePanel();
        // The eye button acts from the panel too: it hides the panel and opens the sheet on the
        // main window, not on the panel.
        QTest::mouseClick(tray->panelView()->contrastRow()->colorVisionButton(), Qt::LeftButton);
        QVERIFY(!tray->panel()->isVisible());
        QVERIFY(m_app->mainWindow()->isVisible());
        ColorVisionSheet *sheet = m_app->mainWindow()->colorVisionSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->parentWidget(), m_app->mainWindow());
        // The sheet is rejected so later slots start without it open.
        sheet->reject();
    }

    void settingsOpenOnceFromEveryEntry()
    {
        SettingsWindowController &settings = m_app->settingsWindow();
        // The settings window is made lazily, so none exists before the first request.
        QVERIFY(!settings.window());
        emit m_app->mainWindow()->headerBar()->settingsButton()->clicked();
        QWidget *window = settings.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(window->size(), QSize(780, 720));
        // The window manager shows the app's icon on it, as on every window.
        QVERIFY(!window->windowIcon().isNull());
        // An equal cacheKey means both windows share one icon, not just two that look alike.
        QCOMPARE(window->windowIcon().cacheKey(), m_app->mainWindow()->windowIcon().cacheKey());
        window->close();

        // The tray menu and the tray panel's gear bring back the same window.
        for (QAction *action : m_app->tray()->menu()->actions()) {
            // Actions are matched by text, so renaming the menu item breaks this lookup.
            if (action->text() == u"Settings")
                action->trigger();
        }
        QVERIFY(window->isVisible());
        window->close();
        m_app->tray()->togglePanel();
        emit m_app->tray()->panelView()->bottomBar()->settingsButton()->clicked();
        QVERIFY(window->isVisible());
        QVERIFY(!m_app->tray()->panel()->isVisible());
        QCOMPARE(settings.window(), window);
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Counting top-level widgets by title proves that three separate entries never created a
        // second settings window.
        QCOMPARE(
            std::count_if(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->windowTitle() == u"Settings"; }),
            1);

        // "Sign In" brings the main window with the sign-in form.
        m_app->mainWindow()->hide();
        AccountBox *account = settings.view()->generalTab()->accountBox();
        QVERIFY(account->signInButton()->isVisibleTo(window));
        emit account->signInButton()->clicked();
        QVERIFY(m_app->mainWindow()->isVisible());
        QVERIFY(m_app->mainWindow()->isShowingLogin());
        // AuthManager is shared by the whole process, so the login request is cleared to keep it
        // from showing in later slots.
        AuthManager::shared().setShouldShowLogin(false);
        window->close();
    }

    void libraryOpensOnceFromMyPalette()
    {
        QPushButton *button = m_app->mainWindow()->myPaletteSection()->libraryButton();
        QVERIFY(button->isEnabled());
        emit button->clicked();
        QWidget *window = m_app->library().window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Library"));
        QVERIFY(!window->windowIcon().isNull());
        // expandedTo returns the minimum unchanged only when it is already at least 420 by 500 in
        // both directions.
        QVERIFY(window->minimumSize().expandedTo(QSize(420, 500)) == window->minimumSize());
        window->close();
        emit button->clicked();
        QCOMPARE(m_app->library().window(), window);
        QVERIFY(window->isVisible());
        window->close();
    }

    void failedSaveIsToldOncePerSpell()
    {
        // Collects the visible message boxes that carry the save-failure text; called afresh after
        // each step, since boxes come and go.
        auto notices = [] {
            QList<QMessageBox *> shown;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                if (box && box->isVisible() && box->text() == u"Tintora could not save your changes.")
                    shown << box;
            }
            return shown;
        };
        SettingsManager &settings = m_app->settings();
        const LogCapture log;
        {
            // While a FileSizeLimit is in scope, saving fails; the two toggles leave the setting
            // as it was yet make two failing writes.
            const FileSizeLimit diskFull;
            settings.setAutoCopyHex(!settings.autoCopyHex());
            settings.setAutoCopyHex(!settings.autoCopyHex());
        }
        // Two failures in a row produce one notice, not one per write.
        QCOMPARE(notices().size(), 1);
        QVERIFY2(notices().first()->informativeText().startsWith(
                     QStringLiteral("Could not write %1: ").arg(PreferencesStore::defaultFilePath())),
                 qPrintable(notices().first()->informativeText()));
        // The notice is closed and events processed so the next count starts from none.
        notices().first()->close();
        QCoreApplication::processEvents();

        // Failing again before a write succeeded tells nothing new.
        {
            const FileSizeLimit diskFull;
            settings.setAutoCopyHex(!settings.autoCopyHex());
        }
        QVERIFY(notices().isEmpty());
        // Saved, then failing anew: told again.
        settings.setAutoCopyHex(!settings.autoCopyHex());
        QVERIFY(notices().isEmpty());
        {
            const FileSizeLimit diskFull;
            settings.setAutoCopyHex(!settings.autoCopyHex());
        }
        QCOMPARE(notices().size(), 1);
        notices().first()->close();
    }

    void helpOpensTheConfiguredAddress()
    {
        // A set variable opens its address; an empty one opens nothing, as the single recorded
        // address shows.
        qputenv("TINTORA_HELP_URL", "https://example.org/help");
        m_app->openHelp();
        qputenv("TINTORA_HELP_URL", "");
        m_app->openHelp();
        // The variable is removed so it cannot reach later slots.
        qunsetenv("TINTORA_HELP_URL");
        QCOMPARE(m_desktop->openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
    }

    void updateFeedAnswers_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<UpdateCheck::Outcome>("outcome");
        QTest::addColumn<QString>("latest");

        // The first column is the feed body the updater reads; the third is the version it must
        // report as latest.
        QTest::newRow("newer") << QByteArray("{\"version\": \"9.1\", \"url\": \"https://example.org/get\"}")
                               << UpdateCheck::Outcome::updateAvailable << "9.1";
        // TINTORA_VERSION is a string literal macro, spliced into the JSON by adjacent-literal
        // concatenation, so this row matches the running version.
        QTest::newRow("same") << QByteArray("{\"version\": \"" TINTORA_VERSION "\"}") << UpdateCheck::Outcome::upToDate
                              << TINTORA_VERSION;
        QTest::newRow("older") << QByteArray("{\"version\": \"0.0.1\"}") << UpdateCheck::Outcome::upToDate << "0.0.1";
        // A body that is not JSON, or JSON without a version, both fail and report an empty latest
        // version.
        QTest::newRow("not json") << QByteArray("<html>") << UpdateCheck::Outcome::failed << "";
        QTest::newRow("no version") << QByteArray("{\"url\": \"x\"}") << UpdateCheck::Outcome::failed << "";
    }

    void updateFeedAnswers()
    {
        QFETCH(QByteArray, feed);
        QFETCH(UpdateCheck::Outcome, outcome);
        QFETCH(QString, latest);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("feed.json"));
        writeFile(path, feed);
        // The feed is a local file URL, so the check runs without a network.
        UpdaterController updater(QUrl::fromLocalFile(path), QStringLiteral(TINTORA_VERSION));
        QSignalSpy finished(&updater, &UpdaterController::checkFinished);
        LogCapture log;
        updater.checkForUpdates();
        QVERIFY(finished.wait());
        const auto result = finished[0][0].value<UpdateCheck>();
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.latestVersion, latest);
        // The second signal argument is true for a check the user asked for (checkForUpdates) and
        // false for a background one.
        QVERIFY(finished[0][1].toBool());
        // Exactly one log line is written on failure and none on any other outcome.
        QCOMPARE(log.lines().size(), outcome == UpdateCheck::Outcome::failed ? 1 : 0);
    }

    void unreachableFeedFailsAndNoFeedMeansThePackageManager()
    {
        UpdaterController missing(QUrl::fromLocalFile(QStringLiteral("/nonexistent/feed.json")), QStringLiteral("1.0"));
        QSignalSpy failed(&missing, &UpdaterController::checkFinished);
        LogCapture log;
        missing.checkInBackground();
        QVERIFY(failed.wait());
        QCOMPARE(failed[0][0].value<UpdateCheck>().outcome, UpdateCheck::Outcome::failed);
        // A background check that fails passes false, as opposed to the true of checkForUpdates.
        QVERIFY(!failed[0][1].toBool());

        // An empty URL means no feed: the answer noFeed comes at once, so no wait is needed before
        // counting.
        UpdaterController none(QUrl(), QStringLiteral("1.0"));
        QSignalSpy answered(&none, &UpdaterController::checkFinished);
        none.checkForUpdates();
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered[0][0].value<UpdateCheck>().outcome, UpdateCheck::Outcome::noFeed);
    }

    void askingWhileTheQuietCheckRunsGetsItsAnswer()
    {
        // The quiet check after start-up is still waiting for the feed when
        // the user chooses Check for Updates...
        ScriptedHttpServer feed;
        QVERIFY(feed.listen());
        // The first answer is held by the server, leaving the background check waiting on it.
        feed.setAnswer({200, {}, {}, true});
        UpdaterController updater(feed.url(), QStringLiteral("1.0"));
        QSignalSpy finished(&updater, &UpdaterController::checkFinished);
        updater.checkInBackground();
        QTRY_COMPARE(feed.requests().size(), 1);
        updater.checkForUpdates();
        // The user's check joins the pending one: 50 ms later still nothing has finished.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 0);

        feed.setAnswer({200, "{\"version\": \"9.1\"}", {}, false});
        // Releasing the held request ends both checks with one signal and one request to the feed.
        feed.answerHeld();
        QVERIFY(finished.wait());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].value<UpdateCheck>().outcome, UpdateCheck::Outcome::updateAvailable);
        // Answered as the user's own check, which shows its answer either way.
        QVERIFY(finished[0][1].toBool());
        QCOMPARE(feed.requests().size(), 1);

        // The next quiet check is quiet again.
        updater.checkInBackground();
        QVERIFY(finished.wait());
        QVERIFY(!finished[1][1].toBool());
    }

    // Without a tray, closing the window ends Tintora: nothing could bring
    // back a process left running unseen. With one, it keeps running.
    void closingTheWindowWithoutATrayQuits()
    {
        LogCapture log;
        m_app->showMainWindow();
        m_app->mainWindow()->close();
        QVERIFY(!log.contains(QStringLiteral("Application is terminating...")));
        // trayShown is the fake's switch for whether a tray exists; it is turned back on so
        // cleanupTestCase sees the normal app.
        m_desktop->trayShown = false;
        m_app->showMainWindow();
        m_app->mainWindow()->close();
        QVERIFY(log.contains(QStringLiteral("Application is terminating...")));
        m_desktop->trayShown = true;
    }

    void cleanupTestCase()
    {
        // Last: quitting closes every window and says so.
        LogCapture log;
        // About is opened first so quitting has more than the main window to close.
        m_app->showAbout();
        m_app->quit();
        QVERIFY(!m_app->mainWindow()->isVisible());
        QVERIFY(log.contains(QStringLiteral("Application is terminating...")));
    }
};

QTEST_MAIN(TestAppShell)
#include "tst_appshell.moc"
