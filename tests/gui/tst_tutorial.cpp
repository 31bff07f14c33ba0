#include "app/themecontroller.h"
#include "settings/settingsmanager.h"
#include "style/themecolors.h"
#include "support/accessibility.h"
#include "support/mainwindowfixture.h"
#include "support/textcontrast.h"
#include "support/themerows.h"
#include "windows/featurecell.h"
#include "windows/permissionrow.h"
#include "windows/tutorialview.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>


// The onboarding sheet over fake desktop services whose screen-capture
// answer the test sets, as a desktop would grant or withhold it.
class TestTutorial : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void everyControlIsNamed()
    {
        MainWindowFixture w;
        TutorialView tutorial(w.settings, w.desktop);
        const QStringList unnamed = unnamedControls(&tutorial);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void appearsWheneverTheWindowShowsWithoutLeave()
    {
        MainWindowFixture w;
        w.desktop.captureAllowed = true;
        w.window.show();
        QVERIFY(!w.window.tutorialView());
        w.window.hide();

        w.desktop.captureAllowed = false;
        w.settings.setHasSeenTutorial(true);
        w.window.show();
        // Whether it was seen before does not matter: picking cannot work.
        QVERIFY(w.window.tutorialView());
        QTest::mouseClick(w.window.tutorialView()->finalButton(), Qt::LeftButton);
        QVERIFY(!w.window.tutorialView());
        w.window.hide();
        w.window.show();
        QVERIFY(w.window.tutorialView());
    }

    void followsThePermissionEverySecond()
    {
        MainWindowFixture w;
        w.desktop.captureAllowed = false;
        w.window.show();
        TutorialView *tutorial = w.window.tutorialView();
        QVERIFY(tutorial);
        QVERIFY(!tutorial->isScreenRecordingGranted());
        QVERIFY(!tutorial->permissionRow()->isGranted());
        QVERIFY(tutorial->permissionRow()->enableButton()->isVisibleTo(tutorial));
        QCOMPARE(tutorial->finalButton()->text(), QStringLiteral("Got it"));

        // Granted in the desktop's settings while the sheet is open.
        w.desktop.captureAllowed = true;
        QTRY_VERIFY_WITH_TIMEOUT(tutorial->isScreenRecordingGranted(), TutorialView::recheckMs * 2);
        QVERIFY(!tutorial->permissionRow()->enableButton()->isVisibleTo(tutorial));
        QCOMPARE(tutorial->finalButton()->text(), QStringLiteral("Get Started"));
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
        TutorialView *tutorial = w.window.tutorialView();
        QVERIFY(tutorial);
        QVERIFY(!w.settings.hasSeenTutorial());
        if (how == u"button")
            QTest::mouseClick(tutorial->finalButton(), Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(tutorial, Qt::Key_Escape);
        else
            QVERIFY(tutorial->close());
        QVERIFY(!w.window.tutorialView());
        QVERIFY(w.settings.hasSeenTutorial());
        QVERIFY(w.preferences.reopened()->boolean(SettingsManager::tutorialKey));
    }

    void enableOpensTheHelpPage()
    {
        qputenv("TINTORA_HELP_URL", "https://example.org/tintora/help");
        MainWindowFixture w;
        w.desktop.captureAllowed = false;
        w.window.show();
        QTest::mouseClick(w.window.tutorialView()->permissionRow()->enableButton(), Qt::LeftButton);
        QCOMPARE(w.desktop.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/tintora/help"))});
        qunsetenv("TINTORA_HELP_URL");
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
        QCOMPARE(tutorial.size(), QSize(550, 700));
    }

    void everyTextReads_data()
    {
        addThemeRows();
    }

    // Every text of the sheet against what it is drawn on, with and without
    // leave to read the screen.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        for (const bool granted : {false, true}) {
            MainWindowFixture w;
            ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
            w.settings.saveAppTheme(theme);
            w.desktop.captureAllowed = granted;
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
        w.settings.saveAppTheme(*AppThemes::fromRawValue(theme));
        QApplication::setPalette(themedPalette(w.settings.appTheme(), QApplication::palette()));
        w.desktop.captureAllowed = granted;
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
