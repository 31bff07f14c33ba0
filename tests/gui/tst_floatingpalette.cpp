/*
 * Drives the floating palette's window controller offscreen with Qt Test. Each slot builds a fresh
 * Palette bundle of temporary preferences, settings, picking logic and fake desktop services. It
 * shows or toggles the controller with that logic and those settings, then reaches the panel and
 * view through the controller to click buttons and read accessible names. Afterwards it checks
 * window flags, stored preferences, the fake clipboard and the toast. The toast comes from a
 * process-wide shared controller, so copy tests first show a known text and then check whether a
 * click replaced it. Data-driven slots take their rows through QFETCH, and cleanup resets the
 * application palette after theme rows.
 */
#include "app/themecontroller.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "platform/keycombination.h"
#include "settings/settingsmanager.h"
#include "support/accessibility.h"
#include "support/fakedesktop.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "support/themerows.h"
#include "windows/floatingcolorhalf.h"
#include "windows/floatingpalettepanel.h"
#include "windows/floatingpaletteslot.h"
#include "windows/floatingpaletteview.h"
#include "windows/floatingpalettewindowcontroller.h"
#include "windows/shortcuthelpview.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QTest>
#include <QToolButton>

namespace {

// The floating palette over fresh preferences and fake desktop services.
struct Palette {
    // Members are built in declaration order, so the preferences must stay above the settings that
    // are built from their store.
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    ColorPickerLogic logic;
    FakeDesktopServices desktop;
    // Declared after the fake desktop it is given, so that desktop already exists when the
    // controller is built.
    FloatingPaletteWindowController controller{desktop};

    // The logic reads the settings, so they are attached before any test shows the palette.
    Palette() { logic.setSettings(&settings); }
    // Where the desktop keeps the shortcuts and reports these keys for them.
    explicit Palette(const QHash<QString, QString> &reportedKeys) : desktop(reportedKeys)
    {
        logic.setSettings(&settings);
    }
    // Only meaningful once the controller has been shown; tests call it after show or toggle.
    FloatingPaletteView *view() const { return controller.view(); }
};

// Returns an empty string when no toast window exists, so a test can tell "no toast" apart from
// any shown text.
QString toastText()
{
    ToastView *toast = ToastWindowController::shared().window();
    return toast ? toast->text() : QString();
}

} // namespace

// The floating palette's rules, offscreen.
class TestFloatingPalette : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    // One filled slot is saved so the walk also meets a slot that holds a colour; unnamedControls
    // lists every control without a name, and the list is printed on failure.
    void everyControlIsNamed()
    {
        Palette p;
        p.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        p.controller.show(p.logic, p.settings);
        const QStringList unnamed = unnamedControls(p.controller.panel());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // Starting hidden with the flag false, one toggle must both show the panel and store the flag;
    // a second toggle must undo both.
    void showAndToggleFollowTheVisibleSetting()
    {
        Palette p;
        QVERIFY(!p.settings.isFloatingPaletteVisible());
        p.controller.toggle(p.logic, p.settings);
        QVERIFY(p.controller.isVisible());
        QVERIFY(p.settings.isFloatingPaletteVisible());
        QVERIFY(p.controller.panel()->width() >= FloatingPaletteView::minimumWidth);
        QVERIFY(p.controller.panel()->height() >= FloatingPaletteView::minimumHeight);
        QVERIFY(p.controller.panel()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(p.controller.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        p.controller.toggle(p.logic, p.settings);
        QVERIFY(!p.controller.isVisible());
        QVERIFY(!p.settings.isFloatingPaletteVisible());
        // Closing it (a window manager's close) clears the flag too.
        p.controller.show(p.logic, p.settings);
        // Closing the window directly, not through the controller, must still clear the stored
        // flag.
        p.controller.panel()->close();
        QVERIFY(!p.settings.isFloatingPaletteVisible());
    }

    // "which" names the button to click; "copied" is the expected clipboard text, empty when
    // nothing should be copied.
    void clicksCopyTheHexWithoutHash_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("copied");
        QTest::newRow("foreground half") << "foreground"
                                         << "1A2B3C";
        QTest::newRow("background half") << "background"
                                         << "F0E0D0";
        // Slot 1 is stored as "#AABBCC" but must copy "AABBCC", so the hash is stripped on copy.
        QTest::newRow("slot stored with a hash") << "slot 1"
                                                 << "AABBCC";
        QTest::newRow("slot stored without") << "slot 2"
                                             << "123456";
        // Slot 3 is never saved by the test, so it is empty.
        QTest::newRow("empty slot copies nothing") << "slot 3"
                                                   << "";
    }

    void clicksCopyTheHexWithoutHash()
    {
        QFETCH(QString, which);
        QFETCH(QString, copied);
        Palette p;
        p.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        p.logic.updateBackgroundColor(*ColorValue::fromHex(u"F0E0D0"), false);
        // Settings index 0 is the row called "slot 1", and index 1 is "slot 2".
        p.settings.saveMyPaletteColor(0, QStringLiteral("#AABBCC"));
        p.settings.saveMyPaletteColor(1, QStringLiteral("123456"));
        p.controller.show(p.logic, p.settings);
        QAbstractButton *button = nullptr;
        if (which == QLatin1String("foreground"))
            button = p.view()->foregroundHalf();
        else if (which == QLatin1String("background"))
            button = p.view()->backgroundHalf();
        else
            button = p.view()->paletteSlots()[which.back().digitValue() - 1];
        // A known toast is shown first; an empty slot must leave it as it was, with the toast's "
        // loaded." suffix, proving the click showed no new toast.
        ToastWindowController::shared().show(QStringLiteral("before"), QPoint(10, 10));
        QTest::mouseClick(button, Qt::LeftButton);
        if (copied.isEmpty()) {
            QVERIFY(p.desktop.clipboard.isEmpty());
            QCOMPARE(toastText(), QStringLiteral("before loaded."));
        } else {
            QCOMPARE(p.desktop.clipboard, QStringList{copied});
            QCOMPARE(toastText(), copied + QStringLiteral(" loaded."));
        }
    }

    void halvesShowOneHash()
    {
        Palette p;
        p.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        p.controller.show(p.logic, p.settings);
        // The foreground was set without a hash, and the half's shown text carries exactly one.
        QCOMPARE(p.view()->foregroundHalf()->shownHex(), QStringLiteral("#1A2B3C"));
        // The start-up white is held without its "#".
        QCOMPARE(p.view()->backgroundHalf()->shownHex(), QStringLiteral("#000000"));
    }

    // A half is heard as it reads, its colour's name too, and follows the
    // colour.
    void screenReadersHearTheHalves()
    {
        // One palette slot is filled so the test can also check what a slot is heard as.
        Palette p;
        p.settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
        p.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        p.controller.show(p.logic, p.settings);
        FloatingColorHalf *foreground = p.view()->foregroundHalf();
        const QString first = heard(foreground);
        QCOMPARE(first, QStringLiteral("Copy Foreground #1A2B3C ") + p.logic.foregroundColorName());
        QCOMPARE(heard(p.view()->backgroundHalf()),
                 QStringLiteral("Copy Background #000000 ") + p.logic.backgroundColorName());
        // A slot reads as "My Palette N:" followed by its stored text, with no hash added.
        QCOMPARE(heard(p.view()->paletteSlots()[0]), QStringLiteral("Copy My Palette 1: E11D48"));

        // The same widget's spoken text changes when the logic's colour changes, without the
        // palette being shown again.
        p.logic.updateForegroundColor(*ColorValue::fromHex(u"FFFFFF"), false);
        QCOMPARE(heard(foreground), QStringLiteral("Copy Foreground #FFFFFF ") + p.logic.foregroundColorName());
        QVERIFY(heard(foreground) != first);
    }

    // addThemeRows adds one row per theme.
    void everyTextReads_data() { addThemeRows(); }

    // The shortcut list's texts against their ground in every theme. The two
    // halves and the slots write on the user's colours; they paint their
    // texts themselves and the walk does not see them.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        Palette p;
        // The theme controller is kept alive for the whole test, over the same settings the theme
        // is saved to.
        ThemeController themes(p.settings, std::make_unique<FakeDesktopAppearance>());
        p.settings.saveAppTheme(theme);
        // One bound shortcut gives the list a row whose text can be measured.
        p.settings.shortcuts().setCombination(QStringLiteral("slot2"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+2")));
        p.controller.show(p.logic, p.settings);
        // The panel is waited for until it is exposed before the shortcuts button is clicked and
        // texts are measured.
        QVERIFY(QTest::qWaitForWindowExposed(p.controller.panel()));
        QTest::mouseClick(p.view()->shortcutsButton(), Qt::LeftButton);
        ShortcutHelpView *list = p.view()->shortcutList();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Both the panel and the list's own window are checked. The cast gives the initializer
        // list a single element type.
        for (QWidget *window : {static_cast<QWidget *>(p.controller.panel()), list->window()}) {
            const QStringList unreadable = TextContrast::lowContrastTexts(window);
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        }
        // The panel is hidden again before the test ends.
        p.controller.toggle(p.logic, p.settings);
    }

    void lockPersistsAndStopsMoving()
    {
        Palette p;
        p.controller.show(p.logic, p.settings);
        // A fresh panel can be dragged by its background until it is locked.
        QVERIFY(p.controller.panel()->isMovableByBackground());
        QTest::mouseClick(p.view()->lockButton(), Qt::LeftButton);
        QVERIFY(p.settings.isFloatingPaletteLocked());
        QVERIFY(!p.controller.panel()->isMovableByBackground());
        // reopened() reads a new view of the preference store, so this checks that the lock was
        // written out and is not only held in memory.
        QCOMPARE(p.preferences.reopened()->boolean(SettingsManager::floatingPaletteLockKey), true);
        // Once locked, the button offers the opposite action.
        QCOMPARE(p.view()->lockButton()->toolTip(), QStringLiteral("Unlock Position"));

        // Shown again (or after a restart) it stays locked.
        p.controller.toggle(p.logic, p.settings);
        // Hidden and shown again, the panel takes its lock from the stored setting.
        p.controller.toggle(p.logic, p.settings);
        QVERIFY(!p.controller.panel()->isMovableByBackground());
        QTest::mouseClick(p.view()->lockButton(), Qt::LeftButton);
        QVERIFY(p.controller.panel()->isMovableByBackground());
    }

    // A tool window that takes no keyboard, at every showing. Where the
    // compositor places the windows, its size is fixed (what makes a tiling
    // one float it instead of tiling it full screen); above others and
    // fading only where the desktop lets a window ask: elsewhere each request
    // would be ignored with a warning line.
    void panelFloatsAtAFixedSize_data()
    {
        // The column sets the fake desktop's waylandLimits before the first show.
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11") << false;
        QTest::newRow("Wayland") << true;
    }

    void panelFloatsAtAFixedSize()
    {
        QFETCH(bool, wayland);
        Palette p;
        p.desktop.waylandLimits = wayland;
        // The checks run on two showings because the flags must be set again each time the panel
        // appears, not only the first time.
        for (int showing = 0; showing < 2; ++showing) {
            p.controller.toggle(p.logic, p.settings);
            QVERIFY(p.controller.isVisible());
            FloatingPalettePanel *panel = p.controller.panel();
            // The size is fixed only under Wayland limits: minimum equals maximum equals the
            // current size there, and not on X11.
            QCOMPARE(panel->minimumSize() == panel->size() && panel->maximumSize() == panel->size(), wayland);
            QVERIFY(panel->width() >= FloatingPaletteView::minimumWidth);
            QCOMPARE(panel->windowType(), Qt::Tool);
            QVERIFY(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
            QVERIFY(panel->testAttribute(Qt::WA_ShowWithoutActivating));
            // The stay-on-top hint is requested only where the desktop honours it.
            QCOMPARE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint), !wayland);
            p.controller.toggle(p.logic, p.settings);
        }
        p.controller.show(p.logic, p.settings);
        p.controller.setHover(true);
        QVERIFY(p.controller.isHovering());
        // A fade animation child exists only where the window may change its opacity.
        QCOMPARE(bool(p.controller.panel()->findChild<QPropertyAnimation *>()), !wayland);
        if (wayland)
            QCOMPARE(p.controller.panel()->windowOpacity(), 1.0);
    }

    void hoverFadesToFourTenths()
    {
        Palette p;
        p.controller.show(p.logic, p.settings);
        // The fade is looked up as a child of the panel once the panel has been shown.
        auto *fade = p.controller.panel()->findChild<QPropertyAnimation *>();
        QVERIFY(fade);
        p.controller.setHover(true);
        // Hovering aims the fade at 0.4 opacity over 200 ms.
        QCOMPARE(fade->endValue().toDouble(), 0.4);
        QCOMPARE(fade->duration(), 200);
        // Repeating the hover keeps the same target instead of restarting from some other value.
        p.controller.setHover(true);
        QCOMPARE(fade->endValue().toDouble(), 0.4);
        p.controller.setHover(false);
        // Leaving the hover aims the fade back at full opacity.
        QCOMPARE(fade->endValue().toDouble(), 1.0);
    }

    // With the longest shortcut on every action, the list shows each
    // action's title and keys whole.
    void shortcutListFitsTheLongestKeys()
    {
        // bindLongestShortcuts gives every action its longest combination.
        Palette p;
        bindLongestShortcuts(p.settings);
        p.controller.show(p.logic, p.settings);
        QTest::mouseClick(p.view()->shortcutsButton(), Qt::LeftButton);
        ShortcutHelpView *list = p.view()->shortcutList();
        QVERIFY(list);
        // With every action bound, the list has exactly one row for each entry in
        // ShortcutTypes::allCases.
        QCOMPARE(list->rows().size(), int(ShortcutTypes::allCases.size()));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // cutTexts lists the texts that do not fit in their widgets; both the list and the palette
        // view must report none.
        const QStringList cut = cutTexts(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        const QStringList cutInPalette = cutTexts(p.view());
        QVERIFY2(cutInPalette.isEmpty(), qPrintable(cutInPalette.join(u'\n')));
    }

    void shortcutListShowsOnlyAssignedCombinations()
    {
        Palette p;
        p.controller.show(p.logic, p.settings);
        QTest::mouseClick(p.view()->shortcutsButton(), Qt::LeftButton);
        ShortcutHelpView *list = p.view()->shortcutList();
        QVERIFY(list);
        // Fresh preferences bind nothing, so the list starts with no rows.
        QVERIFY(list->rows().isEmpty());

        // The list is already open when these bindings are made, so its rows must follow setting
        // changes without reopening. Display text "ctrl+2" is shown as "Ctrl+2".
        p.settings.shortcuts().setCombination(QStringLiteral("slot2"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+2")));
        p.settings.shortcuts().setCombination(QStringLiteral("myPalette3"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+alt+3")));
        // The title for slot2 is "Copy", and myPalette3 reads as "My Palette 3".
        const QList<std::pair<QString, QString>> expected{
            {QStringLiteral("Copy"), QStringLiteral("Ctrl+2")},
            {QStringLiteral("My Palette 3"), QStringLiteral("Ctrl+Alt+3")}};
        QCOMPARE(list->rows(), expected);
        // Like the panel, the list takes no keyboard focus.
        QVERIFY(list->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

        // Hidden with the list open, the palette reopens with it closed.
        p.controller.toggle(p.logic, p.settings);
        // After the hide and reshow, shortcutList() returns null because the list is not restored.
        p.controller.toggle(p.logic, p.settings);
        QVERIFY(!p.view()->shortcutList());
    }

    void shortcutListShowsTheKeysTheDesktopReports()
    {
        // The desktop took other keys than those recorded, and none for slot 2.
        Palette p({{QStringLiteral("foregroundColor"), QStringLiteral("Shift+Logo+P")}});
        // Both actions are recorded locally as ctrl+2, yet the list below shows neither of those
        // recorded keys.
        for (const QString &name : {QStringLiteral("foregroundColor"), QStringLiteral("slot2")})
            p.settings.shortcuts().setCombination(name, KeyCombination::fromDisplayText(QStringLiteral("ctrl+2")));
        p.controller.show(p.logic, p.settings);
        QTest::mouseClick(p.view()->shortcutsButton(), Qt::LeftButton);
        ShortcutHelpView *list = p.view()->shortcutList();
        QVERIFY(list);
        using Rows = QList<std::pair<QString, QString>>;
        // Only foregroundColor has a row, showing the desktop's keys; slot2 is dropped because the
        // desktop reports nothing for it.
        QCOMPARE(list->rows(), (Rows{{QStringLiteral("Pick Foreground Color"), QStringLiteral("Shift+Logo+P")}}));

        // Changed in the desktop's settings.
        p.desktop.desktopTriggers.update({{QStringLiteral("myPalette3"), QStringLiteral("Logo+3")}});
        QCOMPARE(list->rows(),
                 (Rows{{QStringLiteral("Pick Foreground Color"), QStringLiteral("Shift+Logo+P")},
                       {QStringLiteral("My Palette 3"), QStringLiteral("Logo+3")}}));
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestFloatingPalette)
#include "tst_floatingpalette.moc"
