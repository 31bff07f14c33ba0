/*
 * Drives the settings window offscreen with Qt Test. Each slot builds a SettingsFixture, which
 * puts fresh preferences under a SettingsManager, a fake desktop and an AuthManager, and then
 * builds the SettingsView over them. Tests act on the view as a person would, with clicks and key
 * presses on its controls, or they change the settings or the fake desktop behind its back. They
 * then check both the widgets and what a reopened preference store holds. Each data function feeds
 * themes, tabs or desktop kinds to the slot of the same name. Several slots also save pictures
 * into the build-time screenshots folder and run the shared contrast, fit and naming checks from
 * the support helpers.
 */
#include "account/authmanager.h"
#include "account/userdefaultsstorage.h"
#include "app/themecontroller.h"
#include "desktop/shortcutrecorder.h"
#include "platform/issuereport.h"
#include "platform/launchatloginmanager.h"
#include "picking/colorpickerlogic.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "settings_window/accountbox.h"
#include "settings_window/cloudsyncbox.h"
#include "settings_window/copychoicepicker.h"
#include "settings_window/generalsettingstab.h"
#include "settings_window/settingspermissionrow.h"
#include "settings_window/settingsview.h"
#include "settings_window/shortcutrow.h"
#include "settings_window/shortcutsettingstab.h"
#include "settings_window/themegrid.h"
#include "settings_window/themepreviewbutton.h"
#include "settings_window/togglerow.h"
#include "settings_window/toggleswitch.h"
#include "style/themecolors.h"
#include "support/themerows.h"
#include "support/accessibility.h"
#include "support/fakedesktop.h"
#include "support/plaintext.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/textfit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <algorithm>

// Registers the form enum so accountForms_data can put it in a QTest column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(AccountBox::Form)

namespace {

// Fixed id shared by every session the tests build; issueReport expects it back in upper case,
// without braces, in the report's user line.
const QUuid userId(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));

// Builds a session that expires an hour after the current UTC time and carries the fixed user id
// and the given address, which may be absent; both token strings are fixed.
Session sessionFor(const std::optional<QString> &email)
{
    return {QStringLiteral("access"), QStringLiteral("refresh"), QDateTime::currentDateTimeUtc().addSecs(3600),
            User{userId, email}};
}

// Who sets the shortcuts' keys: Tintora's recorders (X11), the desktop's
// keyboard settings with the command, or the desktop that keeps them.
enum class DesktopKeys { grabbed, boundToCommand, keptByDesktop };

// The settings window's content over fresh preferences, optionally with a
// session stored by an earlier start, as the account restores it.
struct SettingsFixture {
    // Declared first on purpose: members are built in declaration order, and settings and auth
    // both take this store, so it must exist before either.
    TempPreferences preferences;
    // Reads and writes the temporary store; tests check that a value was really saved by reading
    // preferences.reopened() rather than this object.
    SettingsManager settings{preferences.store()};
    // Fake desktop services. Tests flip its fields (key grabbing, portal, capture, clipboard
    // reach, opened URLs, reported triggers, conflicts) to choose the desktop the view sees.
    FakeDesktopServices desktop;
    ColorPickerLogic logic;
    // Held by pointer so the constructor can write a stored session into the store before the
    // manager is created over it.
    std::unique_ptr<AuthManager> auth;
    // Also held by pointer, so tests that set Wayland or portal fields can build a fresh view over
    // the same members and assign it here; assigning destroys the old view.
    std::unique_ptr<SettingsView> view;

    // The defaults give a signed-out start, shortcuts recorded by the app's own recorders, and
    // shortcut copies that reach the clipboard without focus.
    explicit SettingsFixture(const std::optional<Session> &stored = std::nullopt,
                             DesktopKeys keys = DesktopKeys::grabbed, bool copiesWithoutFocus = true)
    {
        // Only a given session is written; without one the store holds no token and the account
        // starts as a guest.
        if (stored) {
            // The unconfigured service's key, "sb-" + host + "-auth-token".
            UserDefaultsStorage(preferences.store())
                .store(QStringLiteral("sb--auth-token"), QJsonDocument(stored->toJson()).toJson());
        }
        // Created after the token is in place and before the view, which takes it by reference.
        auth = std::make_unique<AuthManager>(BackendConfig{}, preferences.store());
        // grabbed sets only grabsKeys, keptByDesktop sets only desktopKeepsShortcuts, and
        // boundToCommand leaves both false.
        desktop.grabsKeys = keys == DesktopKeys::grabbed;
        desktop.desktopKeepsShortcuts = keys == DesktopKeys::keptByDesktop;
        // False models a desktop where a shortcut's copy reaches the clipboard only while the
        // window is in front.
        desktop.shortcutCopiesReachClipboard = copiesWithoutFocus;
        // Built last, after every desktop flag is set, so the view starts with the chosen desktop.
        view = std::make_unique<SettingsView>(settings, *auth, logic, desktop);
        // Sized to the window's real size so the layout, fit checks and pictures match what a
        // person sees.
        view->resize(SettingsView::windowSize);
    }

    // Both tabs belong to the view, so these return the new pages after a test replaces view.
    GeneralSettingsTab *general() const { return view->generalTab(); }
    ShortcutSettingsTab *shortcuts() const { return view->shortcutsTab(); }
    // Waits until the auth manager reports that restoring is done. qWaitFor spins the event loop
    // until done turns true or its default timeout passes, and returns false in the second case,
    // which callers turn into a failure with QVERIFY.
    bool restored()
    {
        bool done = false;
        auth->whenRestored([&] { done = true; });
        return QTest::qWaitFor([&] { return done; });
    }
};

} // namespace

// Registers the desktop kind so data rows can carry it and QFETCH can read it.
Q_DECLARE_METATYPE(DesktopKeys)

// The settings window's two tabs, offscreen: the rules each control follows,
// what it writes, and pictures of both tabs for a person to look at.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. Tests that apply a theme can leave an application-wide
    // palette behind, and putting a default QPalette back keeps one test's colours out of the
    // next.
    void cleanup() { QApplication::setPalette(QPalette()); }

    // Three themes by two tabs gives six rows, each tagged with the theme's raw value and the
    // tab's name.
    void pictures_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<int>("tab");
        for (AppTheme theme : {AppTheme::light, AppTheme::dark, AppTheme::midnightMoon}) {
            for (int tab : {0, 1}) {
                QTest::addRow("%s-%s", qPrintable(AppThemes::rawValue(theme)), tab ? "shortcuts" : "general")
                    << theme << tab;
            }
        }
    }

    // Shows a populated window (signed in, a theme, 85% opacity, two bound shortcuts). It saves
    // pictures of the chosen tab at the top and scrolled to the end, then checks the background
    // colour and that no control lacks an accessible name.
    void pictures()
    {
        QFETCH(AppTheme, theme);
        QFETCH(int, tab);
        SettingsFixture f(sessionFor(QStringLiteral("ada@example.org")));
        // Created before the theme is saved and kept alive for the whole slot, so the theme change
        // has a controller to apply it.
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        f.settings.setWindowOpacity(0.85);
        f.settings.shortcuts().setCombination(QStringLiteral("foregroundColor"),
                                              KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Shift+F")));
        f.settings.shortcuts().setCombination(QStringLiteral("slot1"),
                                              KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Shift+1")));
        // Waits for the stored session before showing, so the account box is drawn signed in.
        QVERIFY(f.restored());
        f.settings.setSelectedSettingsTab(tab);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));

        // The first screenful is kept for the background check at the end.
        const QImage picture = f.view->grab().toImage();
        // The folder comes from a macro given at build time; mkpath also succeeds when the folder
        // already exists.
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        // Named settings-<tab>-<theme raw value>.png, with tab 1 written as shortcuts and tab 0 as
        // general.
        QVERIFY(picture.save(
            folder
            + QStringLiteral("/settings-%1-%2.png")
                  .arg(tab ? QStringLiteral("shortcuts") : QStringLiteral("general"), AppThemes::rawValue(theme))));
        // The rest of the tab, scrolled to its end.
        auto *scroll = f.view->currentWidget()->findChild<QScrollArea *>();
        // Scrolling to the bar's maximum shows the last part of the page for the second picture.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(f.view->grab().toImage().save(
            folder
            + QStringLiteral("/settings-%1-%2-end.png")
                  .arg(tab ? QStringLiteral("shortcuts") : QStringLiteral("general"), AppThemes::rawValue(theme))));
        // The tab is drawn on the theme's background.
        const QColor background = picture.pixelColor(3, f.view->height() - 3);
        QCOMPARE(background.name(), ThemeColors::of(theme).mainBackground.name());
        QCOMPARE(unnamedControls(f.view.get()), QStringList());
    }

    // Every theme in AppThemes::allCases by both tabs.
    void everyTextReads_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<int>("tab");
        for (AppTheme theme : AppThemes::allCases) {
            for (int tab : {0, 1}) {
                QTest::addRow("%s-%s", qPrintable(AppThemes::rawValue(theme)), tab ? "shortcuts" : "general")
                    << theme << tab;
            }
        }
    }

    // Every text of both tabs against what it is drawn on, each down to its
    // end (the Shortcuts tab with a copy format of one's own); the guest's tab too, with its sign-in and resting
    // cloud buttons.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        QFETCH(int, tab);
        // Each pass builds its own fixture and window, so the signed-in and guest passes share no
        // state.
        for (const bool signedIn : {true, false}) {
            SettingsFixture f(signedIn ? std::optional(sessionFor(QStringLiteral("ada@example.org"))) : std::nullopt);
            ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
            f.settings.saveAppTheme(theme);
            f.settings.shortcuts().setCombination(QStringLiteral("slot1"),
                                                  KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Shift+1")));
            QVERIFY(f.restored());
            // Adds a template with an empty first field, a name and a {hex} pattern, so the
            // Shortcuts tab lists a format of one's own. The check expects the save to return an
            // empty or false result.
            QVERIFY(!f.settings.saveCopyTemplate({QString(), QStringLiteral("Tailwind"), QStringLiteral("bg-[#{hex}]")}));
            f.settings.setSelectedSettingsTab(tab);
            f.view->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
            QStringList unreadable;
            auto *scroll = f.view->currentWidget()->findChild<QScrollArea *>();
            // Read after showing, once the layout has set the page's height.
            const int end = scroll->verticalScrollBar()->maximum();
            // Checks the texts at the top and at the end. A text visible in both positions is
            // reported twice, so duplicates are removed below.
            for (const int position : {0, end}) {
                scroll->verticalScrollBar()->setValue(position);
                unreadable << TextContrast::lowContrastTexts(f.view.get());
            }
            unreadable.removeDuplicates();
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        }
    }

    // The tab and the setting are bound both ways: writing the setting switches the page, and
    // switching the page writes the setting.
    void tabFollowsTheSetting()
    {
        SettingsFixture f;
        f.settings.setSelectedSettingsTab(1);
        QCOMPARE(f.view->currentWidget(), f.shortcuts());
        f.view->setCurrentIndex(0);
        QCOMPARE(f.settings.selectedSettingsTab(), 0);
        QCOMPARE(f.view->tabText(0), QStringLiteral("General"));
        QCOMPARE(f.view->tabText(1), QStringLiteral("Shortcuts"));
    }

    // The toggle rows are addressed by position (2 is the contrast checker, 3 the automatic
    // complementary colour), so reordering the General tab's rows means changing the indices here
    // and in the tests below.
    void complementaryRowOnlyWhileTheCheckerIsOff()
    {
        SettingsFixture f;
        const QList<ToggleRow *> rows = f.general()->toggleRows();
        ToggleRow *checker = rows[2];
        ToggleRow *complementary = rows[3];
        // The checker starts on, so the complementary row starts locked and dimmed by its graphics
        // effect.
        QVERIFY(checker->isOn());
        QVERIFY(!complementary->toggle()->isEnabled());
        QVERIFY(complementary->graphicsEffect()->isEnabled());

        // Turning the checker off unlocks the complementary row and turns the dimming off.
        QTest::mouseClick(checker->toggle(), Qt::LeftButton);
        QVERIFY(!f.settings.showContrastChecker());
        QVERIFY(complementary->toggle()->isEnabled());
        QVERIFY(!complementary->graphicsEffect()->isEnabled());

        QTest::mouseClick(complementary->toggle(), Qt::LeftButton);
        QVERIFY(f.settings.autoApplyComplementary());
        QVERIFY(complementary->isOn());

        // Turning the checker back on turns the automatic colour off and
        // locks its row again.
        QTest::mouseClick(checker->toggle(), Qt::LeftButton);
        QVERIFY(f.settings.showContrastChecker());
        QVERIFY(!f.settings.autoApplyComplementary());
        QVERIFY(!complementary->isOn());
        QVERIFY(!complementary->toggle()->isEnabled());
        // A click on the locked switch must change nothing.
        QTest::mouseClick(complementary->toggle(), Qt::LeftButton);
        QVERIFY(!f.settings.autoApplyComplementary());
    }

    // Maps a toggle row's position to its preference key; rows 2 and 3 (the checker pair) and 4
    // (launch at login) have their own tests.
    void switchesWriteTheirSettings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::newRow("always on top") << 0 << SettingsManager::onTopKey;
        QTest::newRow("auto copy hex") << 1 << SettingsManager::autoCopyKey;
        QTest::newRow("hide on launch") << 5 << SettingsManager::hideMainWindowOnLaunchKey;
        QTest::newRow("APCA contrast") << 6 << SettingsManager::apcaKey;
    }

    // Every switch listed starts off. One Space press on the focused switch must turn it on, and a
    // reopened store must hold true under its key, which shows the value was saved and not only
    // kept in memory.
    void switchesWriteTheirSettings()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        SettingsFixture f;
        ToggleSwitch *toggle = f.general()->toggleRows()[row]->toggle();
        QVERIFY(!toggle->isChecked());
        // Space on the focused switch, as from the keyboard.
        f.view->show();
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(toggle->isChecked());
        QVERIFY(f.preferences.reopened()->boolean(key));
    }

    // Clicking the launch switch must create the autostart entry and set the setting. Deleting the
    // entry from outside must then turn both off without any action in the window.
    void launchAtLoginFollowsTheAutostartEntry()
    {
        SettingsFixture f;
        ToggleRow *launch = f.general()->toggleRows()[4];
        QVERIFY(!launch->isOn());
        f.view->show();
        QTest::mouseClick(launch->toggle(), Qt::LeftButton);
        QVERIFY(QFile::exists(LaunchAtLoginManager::autostartFilePath()));
        QVERIFY(f.settings.launchAtLogin());

        // Removed behind the app's back: the switch follows within a second.
        QVERIFY(QFile::remove(LaunchAtLoginManager::autostartFilePath()));
        // Polls for up to three seconds, which leaves room over the one second the comment above
        // expects.
        QTRY_VERIFY_WITH_TIMEOUT(!launch->isOn(), 3000);
        QVERIFY(!f.settings.launchAtLogin());
    }

    // The picker starts on Hex Code. Down on the focused combo box selects the next item, which
    // must be Icon, stored as the string Icon.
    void trayIconStyle()
    {
        SettingsFixture f;
        QComboBox *picker = f.general()->trayIconStylePicker();
        QCOMPARE(picker->currentText(), QStringLiteral("Hex Code"));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(f.settings.trayIconStyle(), TrayIconStyle::icon);
        QCOMPARE(f.preferences.reopened()->string(SettingsManager::trayIconStyleKey), QStringLiteral("Icon"));
    }

    // One button per theme, in AppThemes::allCases order, with the first chosen by default.
    void themeGrid()
    {
        SettingsFixture f;
        const QList<ThemePreviewButton *> buttons = f.general()->themeGrid()->buttons();
        QCOMPARE(buttons.size(), int(AppThemes::allCases.size()));
        QVERIFY(buttons[0]->isSelected());
        QCOMPARE(buttons[6]->text(), QStringLiteral("Matcha"));

        // Clicking index 2 chooses dark and moves the selection away from index 0.
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(f.settings.appTheme(), AppTheme::dark);
        QVERIFY(buttons[2]->isSelected());
        QVERIFY(!buttons[0]->isSelected());
        // Tab stops at the chosen theme only; the arrows walk the others
        // and Space chooses.
        QCOMPARE(buttons[2]->focusPolicy(), Qt::TabFocus);
        QCOMPARE(buttons[3]->focusPolicy(), Qt::NoFocus);
        f.view->show();
        // Waits for an active window, because the arrow keys below move real keyboard focus and
        // the second press is sent to whatever holds it.
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        buttons[2]->setFocus();
        QTest::keyClick(buttons[2], Qt::Key_Right);
        // Two Right presses from index 2 land on index 4 without choosing it; only Space chooses,
        // which gives blackPink, stored as blackPink.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), buttons[4]);
        QCOMPARE(f.settings.appTheme(), AppTheme::dark);
        QTest::keyClick(buttons[4], Qt::Key_Space);
        QCOMPARE(f.settings.appTheme(), AppTheme::blackPink);
        QCOMPARE(f.preferences.reopened()->string(SettingsManager::themeKey), QStringLiteral("blackPink"));
    }

    void chosenThemeStaysChosen_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("space") << true;
    }

    // Choosing the theme already chosen keeps its check: a swatch cannot be
    // unselected, only another chosen.
    void chosenThemeStaysChosen()
    {
        QFETCH(bool, byKeyboard);
        SettingsFixture f;
        f.settings.saveAppTheme(AppTheme::matchaLatte);
        ThemePreviewButton *matcha = f.general()->themeGrid()->buttons()[6];
        QVERIFY(matcha->isSelected());
        f.view->show();
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        if (byKeyboard) {
            matcha->setFocus();
            QTest::keyClick(matcha, Qt::Key_Space);
        } else {
            QTest::mouseClick(matcha, Qt::LeftButton);
        }
        QCOMPARE(f.settings.appTheme(), AppTheme::matchaLatte);
        QVERIFY(matcha->isSelected());
        QVERIFY(matcha->isChecked());
        for (ThemePreviewButton *other : f.general()->themeGrid()->buttons())
            QCOMPARE(other->isSelected(), other == matcha);
    }

    // Only grabbed and boundToCommand rows are run; the command layout shows command text where
    // recorders would be.
    void everyTextFits_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<DesktopKeys>("keys");
        QTest::newRow("general") << 0 << DesktopKeys::grabbed;
        QTest::newRow("shortcuts") << 1 << DesktopKeys::grabbed;
        QTest::newRow("shortcuts, commands") << 1 << DesktopKeys::boundToCommand;
    }

    // With the longest shortcut on every action, each tab shows every text
    // whole.
    void everyTextFits()
    {
        // Every action gets the longest shortcut and every slot the OpenGL format before the
        // window is shown; cutTexts lists each text drawn cut short.
        QFETCH(int, tab);
        QFETCH(DesktopKeys, keys);
        SettingsFixture f(std::nullopt, keys);
        bindLongestShortcuts(f.settings);
        showOnEverySlot(f.settings, CopyFormat::opengl);
        // Switches the page directly rather than through the setting.
        f.view->setCurrentIndex(tab);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        const QStringList cut = cutTexts(f.view.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Worked values. 0.755 must show 75%, so the text cuts rather than rounds. 0.29 is held in
    // binary just under 0.29, and times 100 gives 28.999999999999996 in double arithmetic, so a
    // plain cut would show 28% where 29% is expected. 0.05 lies below the 0.2 floor and must show
    // 20%.
    void opacityText_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cut, not rounded") << 0.755 << "75%";
        QTest::newRow("binary fraction below its decimal") << 0.29 << "29%";
        QTest::newRow("lowest") << 0.2 << "20%";
        QTest::newRow("full") << 1.0 << "100%";
        QTest::newRow("below the lowest is clamped") << 0.05 << "20%";
    }

    void opacityText()
    {
        QFETCH(double, opacity);
        QFETCH(QString, shown);
        SettingsFixture f;
        f.settings.setWindowOpacity(opacity);
        QCOMPARE(f.general()->opacityText()->text(), shown);
    }

    // Where the compositor stacks the windows and sets their opacity, Always
    // on Top and the opacity slider cannot be used and say why, on screen (in
    // words that read in the theme) and to screen readers; the stored values
    // (a record synced from an X11 session, say) stay as they are.
    void controlsTheDesktopDecidesSayWhy_data()
    {
        QTest::addColumn<AppTheme>("theme");
        for (AppTheme theme : {AppTheme::light, AppTheme::dark})
            QTest::newRow(qPrintable(AppThemes::rawValue(theme))) << theme;
    }

    void controlsTheDesktopDecidesSayWhy()
    {
        QFETCH(AppTheme, theme);
        SettingsFixture f;
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        // Stored before the view is built, so the check can show that locked controls still
        // display the stored values.
        f.settings.setIsAlwaysOnTop(true);
        f.settings.setWindowOpacity(0.6);
        // A Wayland desktop, whose portal picks.
        f.desktop.waylandLimits = true;
        f.desktop.throughPortal = true;
        // Built after the Wayland and portal flags are set; assigning replaces and destroys the
        // fixture's view.
        f.view = std::make_unique<SettingsView>(f.settings, *f.auth, f.logic, f.desktop);
        f.view->resize(SettingsView::windowSize);
        const QString stacking = QStringLiteral("This desktop decides window stacking");
        const QString opacity = QStringLiteral("This desktop decides window opacity");

        ToggleRow *onTop = f.general()->toggleRows()[0];
        QVERIFY(!onTop->toggle()->isEnabled());
        QVERIFY(onTop->isOn());
        QCOMPARE(onTop->toggle()->accessibleDescription(), stacking);
        const auto onTopTexts = onTop->findChildren<QLabel *>();
        QVERIFY(std::any_of(onTopTexts.begin(), onTopTexts.end(),
                            [&](QLabel *label) { return label->text() == stacking; }));
        QSlider *slider = f.general()->opacitySlider();
        QVERIFY(!slider->isEnabled());
        QCOMPARE(slider->accessibleDescription(), opacity);
        // The slider works in thousandths: 0.6 is 600.
        QCOMPARE(slider->value(), 600);
        QCOMPARE(f.general()->opacityReason()->text(), opacity);
        // Its shortcut would do nothing: the row says so and offers no keys.
        for (ShortcutRow *row : f.shortcuts()->rows()) {
            const bool decided = row->type() == ShortcutType::alwaysOnTop;
            QCOMPARE(row->decidedLabel() && row->decidedLabel()->text() == stacking, decided);
            QCOMPARE(row->recorder()->isEnabled(), !decided);
        }

        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QVERIFY(f.general()->opacityReason()->isVisible());
        auto *scroll = f.general()->findChild<QScrollArea *>();
        // Scrolls the slider and its reason text into view for the picture.
        scroll->ensureWidgetVisible(slider);
        QVERIFY(f.view->grab().toImage().save(
            QStringLiteral(TINTORA_SCREENSHOTS)
            + QStringLiteral("/settings-general-%1-wayland.png").arg(AppThemes::rawValue(theme))));
        // Contrast problems from both tabs are collected and reported in a single failure message.
        QStringList unreadable = TextContrast::lowContrastTexts(f.view.get());
        f.settings.setSelectedSettingsTab(1);
        QVERIFY(f.view->grab().toImage().save(
            QStringLiteral(TINTORA_SCREENSHOTS)
            + QStringLiteral("/settings-shortcuts-%1-wayland.png").arg(AppThemes::rawValue(theme))));
        unreadable << TextContrast::lowContrastTexts(f.view.get());
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        // The locks must not rewrite the stored values.
        QCOMPARE(f.settings.windowOpacity(), 0.6);
        QVERIFY(f.settings.isAlwaysOnTop());
    }

    // The slider starts at its maximum for full opacity.
    void opacitySliderWritesAtEveryStep()
    {
        SettingsFixture f;
        QSlider *slider = f.general()->opacitySlider();
        QCOMPARE(slider->value(), slider->maximum());
        f.view->show();
        slider->setFocus();
        // One Left press moves one step of ten thousandths: 1000 becomes 990, so the setting reads
        // 0.99 and the label reads 99%.
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(f.settings.windowOpacity(), 0.99);
        QCOMPARE(f.general()->opacityText()->text(), QStringLiteral("99%"));
        QCOMPARE(f.preferences.reopened()->number(SettingsManager::opacityKey), 0.99);
        // 755 maps to 0.755 and the label cuts it to 75%.
        slider->setValue(755);
        QCOMPARE(f.general()->opacityText()->text(), QStringLiteral("75%"));
        QCOMPARE(f.settings.windowOpacity(), 0.755);
    }

    // Cases for formFor. A session with an address gives signedIn even when the guest flag is set.
    // Without a session, guest gives guest and not-guest gives hidden. A session without an
    // address gives hidden when not a guest, and a session with an empty address gives guest when
    // a guest.
    void accountForms_data()
    {
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<AccountBox::Form>("form");
        QTest::newRow("signed out guest") << std::optional<QString>() << false << true << AccountBox::Form::guest;
        QTest::newRow("restored session, still guest")
            << std::optional<QString>(QStringLiteral("a@b.org")) << true << true << AccountBox::Form::signedIn;
        QTest::newRow("signed in") << std::optional<QString>(QStringLiteral("a@b.org")) << true << false
                                   << AccountBox::Form::signedIn;
        QTest::newRow("no address, not guest") << std::optional<QString>() << true << false << AccountBox::Form::hidden;
        QTest::newRow("empty address, guest")
            << std::optional<QString>(QString()) << true << true << AccountBox::Form::guest;
        QTest::newRow("signed out, not guest")
            << std::optional<QString>() << false << false << AccountBox::Form::hidden;
    }

    void accountForms()
    {
        QFETCH(std::optional<QString>, email);
        QFETCH(bool, session);
        QFETCH(bool, guest);
        QFETCH(AccountBox::Form, form);
        const std::optional<Session> given = session ? std::optional<Session>(sessionFor(email)) : std::nullopt;
        // formFor is called directly on values, so no window is built here.
        QCOMPARE(AccountBox::formFor(given, guest), form);
    }

    // With no stored session the account restores as a guest, greets Guest, offers sign in, and
    // shows the cloud buttons disabled under a sign-in notice.
    void guestSeesSignInAndRestingCloudButtons()
    {
        SettingsFixture f;
        QVERIFY(f.restored());
        // Shown so isVisible reports each control's real state; every child of a hidden window
        // reports false.
        f.view->show();
        AccountBox *account = f.general()->accountBox();
        QVERIFY(account->isVisible());
        QCOMPARE(account->greeting()->text(), QStringLiteral("Hi, Guest"));
        QVERIFY(account->signInButton()->isVisible());
        QVERIFY(!account->signOutButton()->isVisible());
        CloudSyncBox *cloud = f.general()->cloudSyncBox();
        QVERIFY(cloud->signInRequired()->isVisible());
        QVERIFY(!cloud->downloadButton()->isEnabled());
        QVERIFY(!cloud->uploadButton()->isEnabled());

        // Signing in must set the login flag and ask for the main window exactly once.
        QSignalSpy wanted(f.view.get(), &SettingsView::mainWindowRequested);
        QTest::mouseClick(account->signInButton(), Qt::LeftButton);
        QVERIFY(f.auth->shouldShowLogin());
        QCOMPARE(wanted.size(), 1);
    }

    // A stored session with an address greets by that address, offers sign out and enables both
    // cloud buttons.
    void restoredSessionGreetsByAddress()
    {
        SettingsFixture f(sessionFor(QStringLiteral("ada@example.org")));
        QVERIFY(f.restored());
        f.view->show();
        AccountBox *account = f.general()->accountBox();
        QCOMPARE(account->greeting()->text(), QStringLiteral("Hi, ada@example.org"));
        QVERIFY(account->signOutButton()->isVisible());
        QVERIFY(!account->signInButton()->isVisible());
        CloudSyncBox *cloud = f.general()->cloudSyncBox();
        QVERIFY(!cloud->signInRequired()->isVisible());
        QVERIFY(cloud->downloadButton()->isEnabled());
        QVERIFY(cloud->uploadButton()->isEnabled());
    }

    // The user lines expected in the report body: Not Signed In and Unknown when signed out, the
    // upper-case id with the address when signed in, and Unknown in place of a missing address.
    void issueReport_data()
    {
        QTest::addColumn<std::optional<Session>>("session");
        QTest::addColumn<QString>("userLines");
        QTest::newRow("signed out") << std::optional<Session>() << "User ID: Not Signed In\nEmail: Unknown\n";
        QTest::newRow("signed in") << std::optional<Session>(sessionFor(QStringLiteral("ada+x@example.org")))
                                   << "User ID: 0F8FAD5B-D9CB-469F-A165-70867728950E\nEmail: ada+x@example.org\n";
        QTest::newRow("signed in without address") << std::optional<Session>(sessionFor(std::nullopt))
                                                   << "User ID: 0F8FAD5B-D9CB-469F-A165-70867728950E\nEmail: Unknown\n";
    }

    void issueReport()
    {
        QFETCH(std::optional<Session>, session);
        QFETCH(QString, userLines);
        // Supplies the support address for this slot; it is removed at the end of the slot.
        qputenv("TINTORA_SUPPORT_EMAIL", "help@example.org");
        SettingsFixture f(session);
        QVERIFY(f.restored());
        QTest::mouseClick(f.general()->reportIssueButton(), Qt::LeftButton);
        // The fake desktop records opened URLs instead of starting a mail program, so exactly one
        // mailto URL must have been opened.
        QCOMPARE(f.desktop.openedUrls.size(), 1);
        const QUrl mail = f.desktop.openedUrls.constFirst();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("help@example.org"));
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("[Report] Issue Report for Tintora"));
        // A rule of 43 dashes opens and closes the environment block.
        const QString rule(43, u'-');
        // Expected body: the prompt, three blank lines, the rule, the heading, the app version and
        // build number joined from compile-time string literals, the running system's version, the
        // user lines and a closing rule with no newline after it.
        const QString expected = QStringLiteral("Please describe the issue you are experiencing here:\n\n\n\n") + rule
            + QStringLiteral("\nEnvironment Information (Auto-generated):\nApp Version: " TINTORA_VERSION
                             " (" TINTORA_BUILD_NUMBER ")\nOS Version: ")
            + IssueReport::runningSystemVersion() + u'\n' + userLines + rule;
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expected);
        // Nothing in the address is left for a mail program to misread.
        const QByteArray encoded = mail.toEncoded();
        // mid(7) skips the seven characters of mailto:. The encoded form must carry no raw
        // newline, space or plus, because a mail program may read a plus as a space; a plus in the
        // address has to arrive encoded.
        QVERIFY2(!encoded.contains('\n') && !encoded.contains(' ') && !encoded.mid(7).contains('+'), encoded);
        // The problem notice stays hidden when the mail URL opened.
        QVERIFY(!f.general()->reportProblem()->isVisibleTo(f.view.get()));
        qunsetenv("TINTORA_SUPPORT_EMAIL");
    }

    // When the desktop cannot open the URL, reportIssue must show the problem notice with the
    // support address in it.
    void issueReportWithoutAMailProgramNamesTheAddress()
    {
        qputenv("TINTORA_SUPPORT_EMAIL", "help@example.org");
        SettingsFixture f;
        f.desktop.opensUrls = false;
        f.general()->reportIssue();
        QVERIFY(f.general()->reportProblem()->isVisibleTo(f.view.get()));
        QVERIFY(f.general()->reportProblem()->text().contains(QStringLiteral("help@example.org")));
        qunsetenv("TINTORA_SUPPORT_EMAIL");
    }

    // Text that looks like markup, plus a key description written in angle brackets as some
    // desktop settings write them.
    void textsFromOutsideShowAsTheirCharacters_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString &text : markupLookalikes())
            QTest::newRow(qPrintable(text)) << text;
        // A desktop may describe keys as its own settings write them.
        QTest::newRow("<Control>p") << "<Control>p";
    }

    // The account's address and the keys the desktop reports are shown as
    // written.
    void textsFromOutsideShowAsTheirCharacters()
    {
        QFETCH(QString, text);
        // The same text serves as the session's address and as the trigger the desktop reports for
        // foregroundColor, which is row 0; keptByDesktop makes that row show the reported trigger.
        SettingsFixture f(sessionFor(text), DesktopKeys::keptByDesktop);
        QVERIFY(f.restored());
        // Replacing the reported triggers is how the fake desktop announces them.
        f.desktop.desktopTriggers.replace({{QStringLiteral("foregroundColor"), text}});
        // markupShownAsMarkup lists the places where the widget rendered the text as markup
        // instead of its characters.
        QStringList wrong = markupShownAsMarkup(f.general()->accountBox(), QStringLiteral("Hi, ") + text);
        wrong << markupShownAsMarkup(f.shortcuts()->rows().at(0), text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Said in Linux words: what picking needs on this desktop, and, where the
    // portal does not answer, what to install; no button that would only open
    // a web page.
    void permissionRowFollowsTheDesktop()
    {
        // Capture starts refused and picking goes through the portal; the view is rebuilt after
        // both are set.
        SettingsFixture f;
        f.desktop.captureAllowed = false;
        // A Wayland desktop, from the window's start.
        f.desktop.throughPortal = true;
        f.view = std::make_unique<SettingsView>(f.settings, *f.auth, f.logic, f.desktop);
        f.view->show();
        SettingsPermissionRow *row = f.general()->permissionRow();
        QVERIFY(!row->isGranted());
        QCOMPARE(row->title(), QStringLiteral("Screenshot Portal"));
        QVERIFY(row->description().contains(QStringLiteral("xdg-desktop-portal-wlr")));
        f.desktop.captureAllowed = true;
        // The row is expected to notice the change without being poked, so the check polls for up
        // to three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(row->isGranted(), 3000);
        QCOMPARE(row->description(), QStringLiteral("Your desktop's screenshot portal answers each pick."));
        for (const QLabel *label : f.view->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(QStringLiteral("Screen Recording")), qPrintable(label->text()));
    }

    // Twelve rows in ShortcutTypes::allCases order. Only rows 3 to 6 (the copy slots) carry a
    // format picker, and every row has a recorder while the app grabs keys.
    void shortcutGrid()
    {
        SettingsFixture f;
        const QList<ShortcutRow *> rows = f.shortcuts()->rows();
        QCOMPARE(rows.size(), 12);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->type(), ShortcutTypes::allCases[i]);
            const bool slot = i >= 3 && i <= 6;
            QCOMPARE(rows[i]->formatPicker() != nullptr, slot);
            QVERIFY(rows[i]->recorder());
        }
        QCOMPARE(rows[0]->findChild<QLabel *>()->text(), QStringLiteral("Pick Foreground Color"));
        QCOMPARE(rows[5]->findChild<QLabel *>()->text(), QStringLiteral("Copy"));
        QCOMPARE(rows[11]->findChild<QLabel *>()->text(), QStringLiteral("My Palette 5"));
        // The list has fifteen entries: nine notations, one entry with empty text for the
        // separator, and five presets.
        QStringList offered;
        for (int i = 0; i < rows[3]->formatPicker()->count(); ++i)
            offered << rows[3]->formatPicker()->itemText(i);
        // The notations, a line, then the presets.
        QCOMPARE(offered, (QStringList{"HEX", "RGB", "LAB", "HSB", "HSL", "OpenGL", "CMYK", "OKLCH", "OKLab", "",
                                       "CSS hex", "CSS rgb()", "CSS oklch()", "CSS variable", "Qt"}));
        // The first two slots default to HEX and RGB.
        QCOMPARE(rows[3]->formatPicker()->currentText(), QStringLiteral("HEX"));
        QCOMPARE(rows[4]->formatPicker()->currentText(), QStringLiteral("RGB"));
    }

    void slotPickerStoresAndReopensTheFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<CopyFormat>("format");
        QTest::newRow("OpenGL") << "OpenGL" << CopyFormat::opengl;
        QTest::newRow("OKLCH") << "OKLCH" << CopyFormat::oklch;
        QTest::newRow("OKLab") << "OKLab" << CopyFormat::oklab;
    }

    // Works on the third copy slot, which is row 5.
    void slotPickerStoresAndReopensTheFormat()
    {
        QFETCH(QString, name);
        QFETCH(CopyFormat, format);
        SettingsFixture f;
        QComboBox *third = f.shortcuts()->rows()[5]->formatPicker();
        third->setCurrentIndex(third->findText(name));
        // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice,
        // so the test sends it by hand as a choice would.
        emit third->activated(third->currentIndex());
        QCOMPARE(f.settings.slot3Format(), format);
        // Only slot 3 changes; slot 2 keeps its RGB default.
        QCOMPARE(f.settings.slot2Format(), CopyFormat::rgb);
        // Stored under the notation's display name.
        QCOMPARE(f.preferences.reopened()->string(SettingsManager::slot3FormatKey), std::optional(name));

        // A new manager and a standalone tab over a reopened store show the choice survives a
        // restart.
        auto again = f.preferences.reopened();
        SettingsManager reread(*again);
        QCOMPARE(reread.slot3Format(), format);
        ShortcutSettingsTab reopened(reread, f.logic, f.desktop);
        QCOMPARE(reopened.rows()[5]->formatPicker()->currentText(), name);
    }

    void resetClearsOnlyTheTwelve()
    {
        SettingsFixture f;
        ShortcutStore &store = f.settings.shortcuts();
        int key = 0;
        for (const QString &name : ShortcutTypes::all()) {
            // Binds each of the twelve to Ctrl+Alt+F(n), where n is the counter after ++, modulo
            // 12, plus 1: counter 1 gives F2, 11 gives F12, and 12 wraps to F1.
            store.setCombination(name,
                                 KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+F%1").arg(++key % 12 + 1)));
        }
        // A combination outside the twelve and a plain boolean setting must both survive the
        // reset.
        store.setCombination(QStringLiteral("somethingElse"),
                             KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+Z")));
        f.preferences.store().setBool(QStringLiteral("AutoCopyHex"), true);

        QTest::mouseClick(f.shortcuts()->resetButton(), Qt::LeftButton);
        for (const QString &name : ShortcutTypes::all())
            QCOMPARE(store.combination(name), std::nullopt);
        QCOMPARE(store.displayText(QStringLiteral("somethingElse")), QStringLiteral("Ctrl+Alt+Z"));
        QVERIFY(f.preferences.reopened()->boolean(QStringLiteral("AutoCopyHex")));
        // Every recorder's button must read Record Shortcut once its combination is gone.
        for (ShortcutRow *row : f.shortcuts()->rows())
            QCOMPARE(row->recorder()->findChild<QPushButton *>()->text(), QStringLiteral("Record Shortcut"));
    }

    // Row 1 is backgroundColor. The window must be active so the recorder really holds focus.
    void recordingThroughTheRowReachesTheStore()
    {
        SettingsFixture f;
        f.settings.setSelectedSettingsTab(1);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        ShortcutRecorder *recorder = f.shortcuts()->rows()[1]->recorder();
        recorder->setFocus();
        // From the keyboard: Return starts, the combination is kept.
        QTest::keyClick(recorder, Qt::Key_Return);
        QVERIFY(recorder->isRecording());
        // The first combination pressed while recording ends the recording and is stored with the
        // display text Ctrl+Alt+K.
        QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!recorder->isRecording());
        QCOMPARE(f.settings.shortcuts().displayText(QStringLiteral("backgroundColor")), QStringLiteral("Ctrl+Alt+K"));
        // Delete clears it again.
        QTest::keyClick(recorder, Qt::Key_Delete);
        QCOMPARE(f.settings.shortcuts().combination(QStringLiteral("backgroundColor")), std::nullopt);
    }

    // When the desktop binds the keys, the tab shows a note and no reset button, and each row
    // offers a command ending in --action and the shortcut's name instead of a recorder.
    void desktopThatBindsKeysGetsCommands()
    {
        SettingsFixture f(std::nullopt, DesktopKeys::boundToCommand);
        QVERIFY(f.shortcuts()->note());
        // isVisibleTo the tab answers before the window is shown.
        QVERIFY(!f.shortcuts()->resetButton()->isVisibleTo(f.shortcuts()));
        ShortcutRow *row = f.shortcuts()->rows()[0];
        QVERIFY(!row->recorder());
        QCOMPARE(row->command(), QStringLiteral("tintora --action foregroundColor"));
        // The copy button must put exactly the command text on the fake clipboard.
        QTest::mouseClick(row->copyCommandButton(), Qt::LeftButton);
        QCOMPARE(f.desktop.lastClipboardText(), QStringLiteral("tintora --action foregroundColor"));
        // Row 11 is myPalette5, the last shortcut.
        QCOMPARE(f.shortcuts()->rows()[11]->command(), QStringLiteral("tintora --action myPalette5"));
        // The command rows' controls need accessible names as well.
        QCOMPARE(unnamedControls(f.view.get()), QStringList());
        f.settings.setSelectedSettingsTab(1);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QVERIFY(f.view->grab().save(QStringLiteral(TINTORA_SCREENSHOTS "/settings-shortcuts-desktop-binds-keys.png")));
    }

    void desktopKeptShortcutsShowTheirKeys_data()
    {
        addLightAndDarkRows();
    }

    // When the desktop keeps the shortcuts, each row is read only. It shows Not set until the
    // desktop reports a trigger, then the trigger exactly as reported; Shift+Ctrl+1 keeps its
    // order.
    void desktopKeptShortcutsShowTheirKeys()
    {
        QFETCH(AppTheme, theme);
        SettingsFixture f(std::nullopt, DesktopKeys::keptByDesktop);
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        QVERIFY(f.shortcuts()->note()->text().contains(QStringLiteral("Your desktop keeps these shortcuts")));
        QVERIFY(!f.shortcuts()->resetButton()->isVisibleTo(f.shortcuts()));
        const QList<ShortcutRow *> rows = f.shortcuts()->rows();
        for (ShortcutRow *row : rows) {
            // Read only: neither a recorder nor a command to bind.
            QVERIFY(!row->recorder());
            QVERIFY(!row->copyCommandButton());
            QCOMPARE(row->triggerLabel()->text(), QStringLiteral("Not set"));
        }
        // The accessible name pairs the action's full title with the trigger or not set.
        QCOMPARE(rows[4]->triggerLabel()->accessibleName(), QStringLiteral("Shortcut for Copy Slot 2: not set"));

        // What the desktop reports, as it reports it, as soon as it does.
        f.desktop.desktopTriggers.replace({{QStringLiteral("foregroundColor"), QStringLiteral("Ctrl+Shift+F")},
                                           {QStringLiteral("slot1"), QStringLiteral("Shift+Ctrl+1")},
                                           {QStringLiteral("myPalette5"), QStringLiteral("Meta+Alt+Print")}});
        QCOMPARE(rows[0]->triggerLabel()->text(), QStringLiteral("Ctrl+Shift+F"));
        QCOMPARE(rows[3]->triggerLabel()->text(), QStringLiteral("Shift+Ctrl+1"));
        QCOMPARE(rows[3]->triggerLabel()->accessibleName(), QStringLiteral("Shortcut for Copy Slot 1: Shift+Ctrl+1"));
        QCOMPARE(rows[11]->triggerLabel()->text(), QStringLiteral("Meta+Alt+Print"));
        QCOMPARE(rows[1]->triggerLabel()->text(), QStringLiteral("Not set"));
        // The quick-copy notations are still chosen here.
        QVERIFY(rows[3]->formatPicker()->isVisibleTo(rows[3]));
        QCOMPARE(unnamedControls(f.view.get()), QStringList());

        f.settings.setSelectedSettingsTab(1);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QVERIFY(f.view->grab().save(QStringLiteral(TINTORA_SCREENSHOTS "/settings-shortcuts-desktop-keeps-%1.png")
                                        .arg(AppThemes::rawValue(theme))));
    }

    void copyActionsSayWhenTheyNeedTheWindowInFront_data()
    {
        QTest::addColumn<DesktopKeys>("keys");
        QTest::addColumn<bool>("copiesWithoutFocus");
        QTest::addColumn<AppTheme>("theme");
        QTest::newRow("binds commands, no data-control, light")
            << DesktopKeys::boundToCommand << false << AppTheme::light;
        QTest::newRow("keeps shortcuts, no data-control, dark")
            << DesktopKeys::keptByDesktop << false << AppTheme::dark;
        QTest::newRow("binds commands, data-control") << DesktopKeys::boundToCommand << true << AppTheme::light;
        QTest::newRow("grabs keys") << DesktopKeys::grabbed << true << AppTheme::dark;
    }

    // A note appears only on copy slot and palette rows, and only where a copy needs the window in
    // front. Its accessible name is the action's full title, a colon and the note.
    void copyActionsSayWhenTheyNeedTheWindowInFront()
    {
        QFETCH(DesktopKeys, keys);
        QFETCH(bool, copiesWithoutFocus);
        QFETCH(AppTheme, theme);
        SettingsFixture f(std::nullopt, keys, copiesWithoutFocus);
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        // Names of every shortcut that copies: the copy slots, then the palettes.
        const QStringList copies = ShortcutTypes::copySlots() + ShortcutTypes::myPalettes();
        for (ShortcutRow *row : f.shortcuts()->rows()) {
            const QString name = ShortcutTypes::shortcutName(row->type());
            QLabel *note = row->copyNoteLabel();
            QCOMPARE(note != nullptr, !copiesWithoutFocus && copies.contains(name));
            if (!note)
                continue;
            QCOMPARE(note->text(), QStringLiteral("This desktop copies only while Tintora's window is in front"));
            QCOMPARE(note->accessibleName(),
                     ShortcutTypes::fullTitle(row->type()) + QStringLiteral(": ") + note->text());
        }
        QCOMPARE(unnamedControls(f.view.get()), QStringList());

        f.settings.setSelectedSettingsTab(1);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        // Cut texts and low-contrast texts are gathered together into one failure message.
        const QStringList unfit = cutTexts(f.view.get()) + TextContrast::lowContrastTexts(f.view.get());
        QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join(u'\n')));
        // Pictures are named after the data tag with spaces turned into underscores, so grabs keys
        // becomes grabs_keys.
        QVERIFY(f.view->grab().save(QStringLiteral(TINTORA_SCREENSHOTS "/settings-shortcuts-copies-in-front-%1.png")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));
    }

    void keysAnotherProgramHoldsAreMarked_data()
    {
        addLightAndDarkRows();
    }

    // Rows 1 and 4 (backgroundColor and slot2) share Ctrl+Alt+J, yet neither is marked until the
    // desktop reports conflicts: the marks follow the desktop's report alone.
    void keysAnotherProgramHoldsAreMarked()
    {
        QFETCH(AppTheme, theme);
        SettingsFixture f;
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        for (const char *name : {"backgroundColor", "slot2"})
            f.settings.shortcuts().setCombination(QString::fromLatin1(name),
                                                  KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+J")));
        const QList<ShortcutRow *> rows = f.shortcuts()->rows();
        for (ShortcutRow *row : rows)
            QVERIFY(!row->conflictLabel()->isVisibleTo(row));

        // Setting the conflict list marks exactly those two rows and gives their recorders the
        // same words as an accessible description.
        f.desktop.conflicts.set({QStringLiteral("backgroundColor"), QStringLiteral("slot2")});
        for (ShortcutRow *row : rows) {
            const bool held = row == rows[1] || row == rows[4];
            QCOMPARE(row->conflictLabel()->isVisibleTo(row), held);
            QCOMPARE(row->recorder()->accessibleDescription(),
                     held ? QStringLiteral("In use by another program") : QString());
        }
        QCOMPARE(rows[1]->conflictLabel()->text(), QStringLiteral("In use by another program"));
        QCOMPARE(rows[1]->conflictLabel()->accessibleName(),
                 QStringLiteral("Pick Background Color: shortcut in use by another program"));

        f.settings.setSelectedSettingsTab(1);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QVERIFY(f.view->grab().save(
            QStringLiteral(TINTORA_SCREENSHOTS "/settings-shortcuts-in-use-%1.png").arg(AppThemes::rawValue(theme))));

        // Taken after all: the mark goes.
        f.desktop.conflicts.set({QStringLiteral("slot2")});
        QVERIFY(!rows[1]->conflictLabel()->isVisibleTo(rows[1]));
    }

    void tabReachesEveryControl_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("general") << 0;
        QTest::newRow("shortcuts") << 1;
    }

    // Every visible, enabled button, combo box and slider on the page must be reachable with Tab.
    // The contrast checker is off so the complementary switch is enabled and counts too.
    void tabReachesEveryControl()
    {
        QFETCH(int, tab);
        SettingsFixture f(sessionFor(QStringLiteral("ada@example.org")));
        QVERIFY(f.restored());
        f.settings.saveShowContrastChecker(false);
        f.settings.setSelectedSettingsTab(tab);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        QWidget *page = f.view->currentWidget();

        QList<QWidget *> visited;
        // The focus chain is circular, so the walk starts after the view and stops when it comes
        // back to it, keeping only stops that take Tab focus and are visible on the page and
        // enabled.
        for (QWidget *at = f.view->nextInFocusChain(); at != f.view.get(); at = at->nextInFocusChain()) {
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(page) && at->isEnabled())
                visited << at;
        }
        // A control counts as reached if it or any ancestor is a stop.
        const auto reached = [&](QWidget *control) {
            // The recorder is one stop; its inner button and clear button follow it.
            for (QWidget *up = control; up; up = up->parentWidget()) {
                if (visited.contains(up))
                    return true;
            }
            return false;
        };
        QList<QWidget *> controls;
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
            controls << button;
        for (QComboBox *box : page->findChildren<QComboBox *>())
            controls << box;
        for (QSlider *slider : page->findChildren<QSlider *>())
            controls << slider;
        for (QWidget *control : std::as_const(controls)) {
            auto *theme = qobject_cast<ThemePreviewButton *>(control);
            // The theme grid is entered at the chosen theme; the arrows do the rest.
            if (theme && !theme->isSelected())
                continue;
            // A failure names the control's accessible name and class.
            if (control->isVisibleTo(page) && control->isEnabled())
                QVERIFY2(reached(control),
                         qPrintable(control->accessibleName() + u' '
                                    + QString::fromLatin1(control->metaObject()->className())));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
