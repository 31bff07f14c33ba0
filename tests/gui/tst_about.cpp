/*
 * Drives the About view and its window controller through Qt Test slots. Each slot builds its own
 * AboutView over a FakeDesktopServices, so link clicks are recorded in openedUrls instead of
 * reaching the desktop. Data-driven slots pair a *_data table with a slot that fetches the columns
 * by the same names, so the names and types must match. The checks cover the version line and
 * fixed size, the link buttons, the licence sections and their texts, clipping and contrast in
 * every theme, and agreement between the window's licence line and the licence files in the source
 * tree.
 */
#include "app/themecontroller.h"
#include "settings/settingsmanager.h"
#include "support/fakedesktop.h"
#include "support/files.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "support/themerows.h"
#include "windows/aboutview.h"
#include "windows/aboutwindowcontroller.h"
#include "windows/licensesection.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>


// The About window: version line, links, licence list and closing.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void versionLine_data()
    {
        // The third column is the exact line the view shows for the given version and build.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("shown");

        QTest::newRow("given") << "2.3"
                               << "45"
                               << "Version 2.3 (45)";
        // Empty version and build strings are not shown as empty: the view falls back to 1.0 and
        // build 1.
        QTest::newRow("missing") << ""
                                 << ""
                                 << "Version 1.0 (1)";
    }

    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, shown);
        FakeDesktopServices desktop;
        AboutView view(version, build, {}, desktop);
        QCOMPARE(view.versionText(), shown);
        // The window size is fixed at 450 by 580 whatever the version text, so a longer version
        // must still fit.
        QCOMPARE(view.size(), QSize(450, 580));
    }

    void eachLinkOpensItsOwnAddress()
    {
        FakeDesktopServices desktop;
        // Only the first two AppLinks fields hold addresses; the rest are empty, yet the view
        // still shows three buttons.
        const AppLinks links{QUrl(QStringLiteral("https://example.org/")),
                             QUrl(QStringLiteral("https://example.org/p")),
                             QUrl(),
                             QUrl(),
                             QUrl(),
                             QString()};
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), links, desktop);
        const QList<QPushButton *> buttons = view.linkButtons();
        QCOMPARE(buttons.size(), 3);
        QStringList texts;
        for (QPushButton *button : buttons) {
            texts << button->text();
            // Link buttons never take keyboard focus, so clicking them does not move focus away
            // from the Close button.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            button->click();
        }
        QCOMPARE(texts, (QStringList{"Website", "Privacy Policy", "Terms of Service"}));
        // The unset terms address does nothing.
        QCOMPARE(desktop.openedUrls, (QList<QUrl>{links.website, links.privacyPolicy}));
    }

    void licencesStartCollapsedAndExpandOneByOne()
    {
        FakeDesktopServices desktop;
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), {}, desktop);
        view.show();
        QVERIFY(!view.showingLicenses());
        QStringList names;
        for (LicenseSection *section : view.licenseSections())
            names << section->name();
        // The order and count of sections are fixed, and the index-based checks below rely on it.
        QCOMPARE(names,
                 (QStringList{"Qt", "Little CMS", "color-name-list", "Bootstrap Icons", "libxcb", "xcb-keysyms"}));

        // The licence list is hidden at first and only appears once showingLicenses is set.
        view.setShowingLicenses(true);
        const QList<LicenseSection *> sections = view.licenseSections();
        for (LicenseSection *section : sections)
            QVERIFY(!section->isExpanded());
        // Toggling one section expands it alone; the others stay collapsed, so sections do not
        // open as a group.
        sections[1]->toggle();
        QVERIFY(sections[1]->isExpanded());
        QVERIFY(!sections[0]->isExpanded() && !sections[2]->isExpanded());
        // The list sits in a scroll area capped at 180 pixels, so expanding a long licence scrolls
        // instead of growing the window.
        QVERIFY(view.findChild<QScrollArea *>()->height() <= 180);
    }

    void eachComponentNamesItsHolderAndLicence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notice");
        // The licence text's first line, and a clause only that licence has.
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("clause");

        // The MIT grant appears in every MIT-derived licence; it tells an MIT row apart from the
        // X11 rows only by what else is required.
        const QString mit = QStringLiteral("Permission is hereby granted, free of charge");
        // The X11 licence's own: the authors' names are not for advertising.
        const QString x11 = QStringLiteral("Except as contained in this notice, the names of the authors or their "
                                           "institutions shall not be used in advertising");
        QTest::newRow("Little CMS") << "Little CMS"
                                    << "\u00A9 1998-2022 Marti Maria Saguer \u2022 MIT"
                                    << "Little CMS" << mit;
        QTest::newRow("libxcb") << "libxcb"
                                << "\u00A9 2001-2006 Bart Massey, Jamey Sharp, and Josh Triplett \u2022 MIT/X11"
                                << "Copyright (C) 2001-2006 Bart Massey, Jamey Sharp, and Josh Triplett." << x11;
        QTest::newRow("xcb-keysyms")
            << "xcb-keysyms"
            << "\u00A9 2008 Josh Triplett, Ulrich Eckhardt, Ian Osgood and Jamey Sharp \u2022 MIT/X11"
            << "Copyright (C) 2008 Josh Triplett, Ulrich Eckhardt, Ian Osgood and Jamey Sharp" << x11;
    }

    void eachComponentNamesItsHolderAndLicence()
    {
        QFETCH(QString, name);
        QFETCH(QString, notice);
        QFETCH(QString, firstLine);
        QFETCH(QString, clause);

        FakeDesktopServices desktop;
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), {}, desktop);
        LicenseSection *section = nullptr;
        // The lookup takes the last section with a matching name; if none matches, QVERIFY below
        // fails instead of dereferencing null.
        for (LicenseSection *each : view.licenseSections()) {
            if (each->name() == name)
                section = each;
        }
        QVERIFY(section);
        QStringList notices;
        for (const QLabel *label : section->findChildren<QLabel *>()) {
            if (label->text().startsWith(u'\u00A9'))
                notices << label->text();
        }
        QCOMPARE(notices, QStringList{notice});
        const QString licence = section->findChild<QLabel *>(QStringLiteral("licenseText"))->text();
        // Only the text before the first newline is compared, so the first line must be alone on
        // its line.
        QCOMPARE(licence.section(u'\n', 0, 0), firstLine);
        // simplified() folds newlines and runs of spaces into single spaces, so clauses wrapped
        // across lines still match.
        QVERIFY2(licence.simplified().contains(clause), qPrintable(licence));
        // The warranty disclaimer must appear in every licence row, whatever its licence.
        QVERIFY(licence.simplified().contains(
            QStringLiteral("THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND")));
    }

    void everyComponentsTextsAreWhole()
    {
        // The longest holders' names among them.
        FakeDesktopServices desktop;
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), {}, desktop);
        view.show();
        // The window must be exposed before cutTexts measures, or labels would report geometry
        // from before layout.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setShowingLicenses(true);
        QStringList cut;
        for (LicenseSection *section : view.licenseSections()) {
            // Each section is opened before it is measured, so the licence text itself is laid out
            // and checked, not only its header.
            section->toggle();
            cut << cutTexts(section);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void licenceIsTheSameEverywhere()
    {
        // The About window, the licence file, the AppStream component and the
        // package's copyright all name one licence and one holder.
        FakeDesktopServices desktop;
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), {}, desktop);
        QStringList notices;
        for (const QLabel *label : view.findChildren<QLabel *>()) {
            // The components' rows carry their own notices.
            if (label->text().startsWith(u'\u00A9') && label->text().contains(u"Tintora"))
                notices << label->text();
        }
        QCOMPARE(notices, QStringList{"\u00A9 2026 The Tintora developers. Released under the MIT License."});

        // The source directory comes from a compile-time definition, so the files read are those
        // of the source tree, not of an install.
        const QString source = QStringLiteral(TINTORA_SOURCE_DIR);
        const QByteArray licence = readFile(source + QStringLiteral("/LICENSE"));
        // The file must begin with these exact bytes, so changes to the holder line or its spacing
        // break this.
        QVERIFY2(licence.startsWith("MIT License\n\nCopyright (c) 2026 The Tintora developers\n"), licence.constData());
        QVERIFY(readFile(source + QStringLiteral("/resources/app.tintora.Tintora.metainfo.xml.in"))
                    .contains("<project_license>MIT</project_license>"));
        QVERIFY(readFile(source + QStringLiteral("/packaging/debian/copyright.in"))
                    .contains("Files: *\nCopyright: 2026 The Tintora developers\nLicense: MIT\n"));
    }

    void everyTextReads_data()
    {
        // addThemeRows supplies one row per AppTheme in a column named theme, which the slot below
        // fetches.
        addThemeRows();
    }

    // Every text against what it is drawn on, in the light or dark look each
    // theme gives the window, the licences open.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        TempPreferences preferences;
        // Preferences go to a temporary store, so saving a theme here never touches the user's
        // settings.
        SettingsManager settings(preferences.store());
        // The controller is built before the theme is saved, so it sees the change and yields that
        // theme's palette.
        ThemeController controller(settings, std::make_unique<FakeDesktopAppearance>());
        settings.saveAppTheme(theme);
        FakeDesktopServices desktop;
        AboutView view(QStringLiteral("1"), QStringLiteral("1"), {}, desktop);
        // As the application gives it the look.
        view.setPalette(controller.appearancePalette());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList unreadable = TextContrast::lowContrastTexts(&view);
        view.setShowingLicenses(true);
        // Contrast is read twice: with the licences closed, then with the list shown and the first
        // section open, and failures from both passes are joined.
        view.licenseSections()[0]->toggle();
        unreadable << TextContrast::lowContrastTexts(&view);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    }

    void returnClosesAndTheWindowIsReused()
    {
        FakeDesktopServices desktop;
        AboutWindowController controller(desktop);
        controller.show();
        // The controller owns a QDialog made on first show.
        QDialog *window = controller.window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("About Tintora"));
        QVERIFY(controller.view()->closeButton()->isDefault());

        // Return triggers the default button, which closes the window.
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!window->isVisible());
        controller.show();
        // A second show reuses the same dialog pointer instead of building a new window.
        QCOMPARE(controller.window(), window);
        QVERIFY(window->isVisible());
        controller.view()->closeButton()->click();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
