/*
 * Tests the onboarding sheet, both built directly over MainWindowFixture's settings and desktop,
 * and as the main window opens it on its own. The fake desktop's captureAllowed and throughPortal
 * flags decide whether screen reading works and by which path. Tests set them before showing
 * anything, and one flips captureAllowed while the sheet is open to exercise its periodic recheck.
 * Checks cover when the sheet appears, how it sits over the main window, how every way of closing
 * it is recorded in the preferences, what its texts say, its contrast in each theme, and
 * screenshots.
 */
#include "app/themecontroller.h"
#include "settings/settingsmanager.h"
#include "style/themecolors.h"
#include "support/accessibility.h"
#include "support/mainwindowfixture.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "support/themerows.h"
#include "windows/featurecell.h"
#include "windows/permissionrow.h"
#include "windows/tutorialview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// The onboarding sheet over fake desktop services whose screen-capture
// answer the test sets, as a desktop would grant or withhold it.
class TestTutorial : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    // unnamedControls lists controls without an accessible name, which are printed on failure.
    void everyControlIsNamed()
    {
        MainWindowFixture w;
        TutorialView tutorial(w.settings, w.desktop);
        const QStringList unnamed = unnamedControls(&tutorial);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // Shown while picking cannot work, until the user has seen it: no
    // desktop setting grants screen reading, so it would only repeat itself.
    void appearsUntilSeen()
    {
        MainWindowFixture w;
        // With capture allowed, showing the window opens no sheet.
        w.desktop.captureAllowed = true;
        w.window.show();
        QCoreApplication::processEvents();
        QVERIFY(!w.window.tutorialView());
        w.window.hide();

        w.desktop.captureAllowed = false;
        w.window.show();
        // The sheet appears only after the window is shown, so QTRY waits for it.
        QTRY_VERIFY(w.window.tutorialView());
        QTest::mouseClick(w.window.tutorialView()->finalButton(), Qt::LeftButton);
        QVERIFY(!w.window.tutorialView());
        w.window.hide();
        // Once the sheet has been closed, showing the window again opens none, even though picking
        // still cannot work.
        w.window.show();
        QCoreApplication::processEvents();
        QVERIFY(!w.window.tutorialView());

        // The next start reads that it was seen.
        MainWindowFixture restarted(w.preferences.contents());
        restarted.desktop.captureAllowed = false;
        restarted.window.show();
        QCoreApplication::processEvents();
        QVERIFY(restarted.settings.hasSeenTutorial());
        QVERIFY(!restarted.window.tutorialView());
    }

    // The sheet is the window's transient child, shown once the window is on
    // screen: Wayland places it above its parent then, where a sheet mapped
    // first would land behind the window it blocks.
    void staysAboveItsWindow()
    {
        MainWindowFixture w;
        w.desktop.captureAllowed = false;
        bool windowWasShown = false;
        // An application-wide filter that records, at the moment the sheet receives its Show
        // event, whether the main window's native window is already visible.
        struct ShowWatch : QObject {
            MainWindowFixture &w;
            bool &windowWasShown;
            ShowWatch(MainWindowFixture &w, bool &shown) : w(w), windowWasShown(shown) { }
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show && qobject_cast<TutorialView *>(watched))
                    windowWasShown = w.window.windowHandle() && w.window.windowHandle()->isVisible();
                // Returning false lets the Show event continue to the sheet.
                return false;
            }
        } watch(w, windowWasShown);
        qApp->installEventFilter(&watch);
        w.window.show();
        QTRY_VERIFY(w.window.tutorialView());
        // The filter is removed before watch goes out of scope at the end of the test.
        qApp->removeEventFilter(&watch);
        TutorialView *tutorial = w.window.tutorialView();
        QVERIFY(windowWasShown);
        QVERIFY(tutorial->isWindow());
        QCOMPARE(tutorial->windowHandle()->transientParent(), w.window.windowHandle());
        // Window modality blocks input only to the main window.
        QCOMPARE(tutorial->windowModality(), Qt::WindowModal);
    }

    void followsThePermissionEverySecond()
    {
        MainWindowFixture w;
        // throughPortal makes the desktop answer through the screenshot portal, and that answer
        // can change while the sheet is open.
        w.desktop.throughPortal = true;
        w.desktop.captureAllowed = false;
        w.window.show();
        QTRY_VERIFY(w.window.tutorialView());
        TutorialView *tutorial = w.window.tutorialView();
        QVERIFY(!tutorial->isScreenRecordingGranted());
        QVERIFY(!tutorial->permissionRow()->isGranted());
        QCOMPARE(tutorial->finalButton()->text(), QStringLiteral("Got it"));

        // The desktop's portal starts answering while the sheet is open.
        w.desktop.captureAllowed = true;
        // Waiting for twice the recheck interval gives at least one full recheck time to see the
        // change.
        QTRY_VERIFY_WITH_TIMEOUT(tutorial->isScreenRecordingGranted(), TutorialView::recheckMs * 2);
        QVERIFY(tutorial->permissionRow()->isGranted());
        QVERIFY(tutorial->permissionRow()->description().contains(u"answers each pick"));
        QCOMPARE(tutorial->finalButton()->text(), QStringLiteral("Get Started"));
        // Getting leave does not close the sheet; only the user does.
        QVERIFY(w.window.tutorialView());
    }

    void closingRecordsThatItWasSeen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("its button") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the title bar") << "close";
    }

    void closingRecordsThatItWasSeen()
    {
        QFETCH(QString, how);
        MainWindowFixture w;
        w.desktop.captureAllowed = false;
        w.window.show();
        QTRY_VERIFY(w.window.tutorialView());
        TutorialView *tutorial = w.window.tutorialView();
        QVERIFY(!w.settings.hasSeenTutorial());
        if (how == u"button")
            QTest::mouseClick(tutorial->finalButton(), Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(tutorial, Qt::Key_Escape);
        else
            QVERIFY(tutorial->close());
        QVERIFY(!w.window.tutorialView());
        QVERIFY(w.settings.hasSeenTutorial());
        // A reopened store shows that the flag was written out, not just held in memory.
        QVERIFY(w.preferences.reopened()->boolean(SettingsManager::tutorialKey));
    }

    void textsSayWhatTheDesktopNeeds_data()
    {
        QTest::addColumn<bool>("throughPortal");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("description");
        // Each row pairs a desktop path with the title and the description parts the permission
        // row must contain.
        QTest::newRow("X11") << false << true << "Screen Access"
                             << QStringList{"Nothing to grant on X11", "reads the screen itself"};
        QTest::newRow("Wayland, portal answers")
            << true << true << "Screenshot Portal" << QStringList{"screenshot portal answers each pick"};
        QTest::newRow("Wayland, no portal") << true << false << "Screenshot Portal"
                                            << QStringList{"offers no Screenshot interface",
                                                           "xdg-desktop-portal-gnome",
                                                           "xdg-desktop-portal-kde",
                                                           "xdg-desktop-portal-wlr",
                                                           "grim",
                                                           "slurp",
                                                           "xdg-desktop-portal-gtk"};
    }

    // In Linux words, with no button that leads nowhere: no desktop has a
    // settings page that grants screen reading.
    void textsSayWhatTheDesktopNeeds()
    {
        QFETCH(bool, throughPortal);
        QFETCH(bool, granted);
        QFETCH(QString, title);
        QFETCH(QStringList, description);
        MainWindowFixture w;
        w.desktop.throughPortal = throughPortal;
        w.desktop.captureAllowed = granted;
        TutorialView tutorial(w.settings, w.desktop);
        tutorial.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tutorial));
        PermissionRow *row = tutorial.permissionRow();
        QCOMPARE(row->title(), title);
        for (const QString &part : description)
            QVERIFY2(row->description().contains(part), qPrintable(row->description()));
        // The final button must be the only push button, so no button points to a settings page.
        QCOMPARE(tutorial.findChildren<QPushButton *>(), QList<QPushButton *>{tutorial.finalButton()});
        for (const QLabel *label : tutorial.findChildren<QLabel *>()) {
            // None of the sheet's labels may mention a settings page or another system's names.
            for (const char *word : {"Screen Recording", "Settings", "System Preferences"})
                QVERIFY2(!label->text().contains(QLatin1String(word)), qPrintable(label->text()));
        }
        const QStringList cut = cutTexts(&tutorial);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // Nothing was opened on the desktop while the sheet was shown.
        QVERIFY(w.desktop.openedUrls.isEmpty());
    }

    void listsTheEightFeatures()
    {
        MainWindowFixture w;
        TutorialView tutorial(w.settings, w.desktop);
        QStringList titles;
        for (FeatureCell *cell : tutorial.features())
            titles << cell->title();
        QCOMPARE(titles,
                 (QStringList{"Smart Pick", "Contrast Checker", "My Palette", "Smart Palettes", "Auto Copy",
                              "Always on Top", "Custom Shortcuts", "Various Themes"}));
        // The sheet's fixed size.
        QCOMPARE(tutorial.size(), QSize(550, 700));
    }

    void everyTextReads_data() { addThemeRows(); }

    // Every text of the sheet against what it is drawn on, with and without
    // leave to read the screen.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        // A fresh fixture for each permission state, so nothing carries over between the two
        // passes.
        for (const bool granted : {false, true}) {
            MainWindowFixture w;
            // The controller is created before the theme is saved.
            ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
            w.settings.saveAppTheme(theme);
            w.desktop.captureAllowed = granted;
            w.desktop.throughPortal = true;
            TutorialView tutorial(w.settings, w.desktop);
            tutorial.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tutorial));
            const QStringList unreadable = TextContrast::lowContrastTexts(&tutorial);
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("granted");
        QTest::newRow("light, not allowed") << "light" << false;
        QTest::newRow("midnightMoon, allowed") << "midnightMoon" << true;
    }

    void pictures()
    {
        QFETCH(QString, theme);
        QFETCH(bool, granted);
        MainWindowFixture w;
        // The theme is set directly with themedPalette rather than through a ThemeController, and
        // the palette is reset at the end as well as in cleanup.
        w.settings.saveAppTheme(*AppThemes::fromRawValue(theme));
        QApplication::setPalette(themedPalette(w.settings.appTheme(), QApplication::palette()));
        w.desktop.captureAllowed = granted;
        w.desktop.throughPortal = true;
        TutorialView tutorial(w.settings, w.desktop);
        tutorial.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tutorial));
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(tutorial.grab().save(folder + QStringLiteral("/onboarding-%1.png").arg(theme)));
        QApplication::setPalette(QPalette());
    }
};

QTEST_MAIN(TestTutorial)
#include "tst_tutorial.moc"
