/*
 * Drives the main window through a fixture that holds the window together with its colour logic,
 * settings, history, preferences, auth and fake desktop services, then checks what the user sees
 * and hears. Each test changes state through the fixture's members (logic, settings, history,
 * desktop, screenPick) and reads the result back from the window's sections, pills, rows, chips
 * and swatches, or from the pixels of a grab. Data-driven slots pair an _data function with a test
 * of the same name, and QTest runs that test once per row. Each test builds its own fixture on the
 * stack.
 */
#include "main/colorchipview.h"
#include "main/colordetailrow.h"
#include "main/compliancepill.h"
#include "main/contrastsection.h"
#include "main/detailssection.h"
#include "main/harmonysection.h"
#include "main/headerbar.h"
#include "main/historystrip.h"
#include "main/historyswatch.h"
#include "main/mainwindow.h"
#include "main/mypalettesection.h"
#include "main/nearestpassingrow.h"
#include "main/paletteslot.h"
#include "main/pickbutton.h"
#include "main/picksection.h"
#include "main/previewbox.h"
#include "main/previewsection.h"
#include "main/suggestionchip.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "picking/historymanager.h"
#include "platform/keycombination.h"
#include "settings/settingsmanager.h"
#include "style/themecolors.h"
#include "support/accessibility.h"
#include "support/mainwindowfixture.h"
#include "support/plaintext.h"
#include "support/textfit.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWindow>

// Registers AppTheme with Qt's meta-type system, which QTest::addColumn and QFETCH need to store
// and read back the theme column in pickButtonBrightensUnderThePointer_data.
Q_DECLARE_METATYPE(AppTheme)

namespace {

using Window = MainWindowFixture;

// The ratio's green, deepened or lightened as the theme needs.
bool isGreen(const QColor &color) { return color.green() > color.red() + 40 && color.green() > color.blue() + 40; }

// Window opacity is kept in 255 steps.
bool opacityIs(const QWidget &window, double expected) { return qAbs(window.windowOpacity() - expected) < 0.5 / 255; }

} // namespace

// The main window's frame, header and pick section over fake desktop services.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives two hex colours, the ratio text the section should show, whether that text is
    // drawn green, and one pass flag per pill.
    void contrastSectionShowsTheRatio_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<bool>("green");
        // Normal AA, Normal AAA, Large AA, Large AAA.
        QTest::addColumn<QList<bool>>("passes");

        // Black on white gives the largest ratio, 21.00, which passes all four levels and is drawn
        // green.
        QTest::newRow("black on white") << "#000000"
                                        << "#FFFFFF"
                                        << "21.00" << true << QList<bool>{true, true, true, true};
        // Equal colours give 1.00, which fails every level, so every pill is dimmed.
        QTest::newRow("equal colours") << "#777777"
                                       << "#777777"
                                       << "1.00" << false << QList<bool>{false, false, false, false};
        // #777777 on white gives 4.48. That is at least 3, so Large AA passes, but it is under 4.5
        // and under 7, so the other three fail. The ratio is not green.
        QTest::newRow("large text only") << "#777777"
                                         << "#FFFFFF"
                                         << "4.48" << false << QList<bool>{false, false, true, false};
    }

    void contrastSectionShowsTheRatio()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(QString, ratio);
        QFETCH(bool, green);
        QFETCH(QList<bool>, passes);

        Window w;
        // The second argument picks the target: true sets the foreground and false the background,
        // as the spoken "Foreground" name in screenReadersHearTheValues confirms.
        w.logic.setCustomHex(foreground, true);
        w.logic.setCustomHex(background, false);
        ContrastSection *section = w.window.contrastSection();
        QCOMPARE(section->ratioText(), ratio);
        QCOMPARE(isGreen(section->ratioColor()), green);
        // The array is in the same order as the passes column, so index i compares the same level
        // in both.
        const CompliancePill *pills[] = {section->pill(QStringLiteral("Normal"), QStringLiteral("AA")),
                                         section->pill(QStringLiteral("Normal"), QStringLiteral("AAA")),
                                         section->pill(QStringLiteral("Large"), QStringLiteral("AA")),
                                         section->pill(QStringLiteral("Large"), QStringLiteral("AAA"))};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pills[i]->isPass(), passes[i]);
            // A failing level's wash is dimmed; its name still reads.
            QCOMPARE(pills[i]->fillOpacity(), passes[i] ? 1.0 : 0.4);
        }
    }

    // The rows fix the bars the pills use: 4.5 for Normal AA and Large AAA, 7 for Normal AAA and 3
    // for Large AA. So 4.4999 drops Normal AA and Large AAA together while Large AA still holds.
    void contrastPillsAtTheThresholds_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<bool>>("passes");

        // Equality passes.
        QTest::newRow("4.5 exactly") << 4.5 << QList<bool>{true, false, true, true};
        QTest::newRow("just under 4.5") << 4.4999 << QList<bool>{false, false, true, false};
        QTest::newRow("3 exactly") << 3.0 << QList<bool>{false, false, true, false};
        QTest::newRow("7 exactly") << 7.0 << QList<bool>{true, true, true, true};
    }

    void contrastPillsAtTheThresholds()
    {
        QFETCH(double, ratio);
        QFETCH(QList<bool>, passes);

        Window w;
        ContrastSection *section = w.window.contrastSection();
        // showRatio sets the shown ratio directly, without setting any colours, so the test can
        // land exactly on a threshold.
        section->showRatio(ratio);
        QCOMPARE(section->pill(QStringLiteral("Normal"), QStringLiteral("AA"))->isPass(), passes[0]);
        QCOMPARE(section->pill(QStringLiteral("Normal"), QStringLiteral("AAA"))->isPass(), passes[1]);
        QCOMPARE(section->pill(QStringLiteral("Large"), QStringLiteral("AA"))->isPass(), passes[2]);
        QCOMPARE(section->pill(QStringLiteral("Large"), QStringLiteral("AAA"))->isPass(), passes[3]);
        // In these rows the ratio text is green exactly when Normal AA passes: at 4.5 and 7, but
        // not at 3 or 4.4999.
        QCOMPARE(isGreen(section->ratioColor()), passes[0]);
    }

    void contrastSectionFollowsTheSwitch()
    {
        Window w;
        // isVisible needs the window shown, since a child of a hidden window always reports false.
        w.window.show();
        QVERIFY(w.window.contrastSection()->isVisible());
        QCOMPARE(w.window.height(), MainWindow::heightWithContrast);
        w.settings.saveAutoApplyComplementary(true);
        QVERIFY(!w.window.contrastSection()->isVisible());
        QCOMPARE(w.window.height(), MainWindow::heightWithoutContrast);
        w.settings.saveShowContrastChecker(true);
        QVERIFY(w.window.contrastSection()->isVisible());
    }

    void contrastSectionTakesTheThemeColours()
    {
        Window w;
        w.settings.saveAppTheme(AppTheme::midnightMoon);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        ContrastSection *section = w.window.contrastSection();
        // A pixel near the grabbed section's top-left corner must equal the theme's
        // mainBackground, so the section paints the window's background and not a band colour.
        const QColor drawn = section->grab().toImage().pixelColor(2, 2);
        QCOMPARE(drawn, ThemeColors::of(AppTheme::midnightMoon).mainBackground);
        // Below the AA level, the ratio is in the theme's text colour.
        section->showRatio(2.0);
        QCOMPARE(section->ratioColor(), ThemeColors::of(AppTheme::midnightMoon).text);
        w.settings.saveAppTheme(AppTheme::system);
    }

    // Whatever a sighted user reads, a screen reader reads too, and again
    // after the colours change: values in the names, shortcuts in the
    // descriptions.
    void screenReadersHearTheValues()
    {
        Window w;
        // Bindings are made before the window is shown. The descriptions must later contain each
        // binding's text as ShortcutStore formats it through displayText.
        ShortcutStore &keys = w.settings.shortcuts();
        keys.setCombination(QStringLiteral("foregroundColor"),
                            KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+f")));
        keys.setCombination(QStringLiteral("slot1"), KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+1")));
        keys.setCombination(QStringLiteral("myPalette1"),
                            KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+5")));
        w.history.addColor(QStringLiteral("#112233"));
        w.settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
        // Slot 1 is set to hex so that the first details row is the HEX row the check reads, and
        // its copy button carries the slot1 shortcut.
        w.settings.saveSlotFormat(1, CopyFormat::hex);
        w.logic.setCustomHex(QStringLiteral("#1A2B3C"), true);
        w.logic.setCustomHex(QStringLiteral("#FFFFFF"), false);
        w.window.show();

        PreviewBox *foreground = w.window.previewSection()->foregroundBox();
        ContrastSection *contrast = w.window.contrastSection();
        ColorDetailRow *hexRow = w.window.detailsSection()->rows()[0];
        // check takes the hex, the expected ratio text and the Normal AA verdict. Large AA is
        // expected to pass for both pairs, since 14.44 and 4.48 are both at least 3.
        const auto check = [&](const QString &hex, const QString &ratio, bool normalAA) {
            // The foreground box's name joins "Foreground", the hex and the logic's colour name,
            // with single spaces between them.
            QCOMPARE(heard(foreground), QStringLiteral("Foreground ") + hex + u' ' + w.logic.foregroundColorName());
            // The contrast section holds several named widgets, so heardNames lists all of them
            // and the ratio must be among them. On failure, the whole list is printed, joined by
            // |.
            QVERIFY2(heardNames(contrast).contains(QStringLiteral("Contrast Ratio ") + ratio),
                     qPrintable(heardNames(contrast).join(u'|')));
            QCOMPARE(heard(contrast->pill(QStringLiteral("Normal"), QStringLiteral("AA"))),
                     normalAA ? QStringLiteral("Normal AA passes") : QStringLiteral("Normal AA fails"));
            QCOMPARE(heard(contrast->pill(QStringLiteral("Large"), QStringLiteral("AA"))),
                     QStringLiteral("Large AA passes"));
            QVERIFY2(heardNames(hexRow).contains(QStringLiteral("HEX ") + hex),
                     qPrintable(heardNames(hexRow).join(u'|')));
            // Each chip of both harmony sections must end its spoken name with its own hex digits.
            // The chips rebuilt for a new foreground are checked again on the second call.
            for (HarmonySection *section : {w.window.toneOnToneSection(), w.window.toneAndToneSection()})
                for (ColorChipView *chip : section->chips())
                    QVERIFY2(heard(chip).endsWith(chip->hexDigits()), qPrintable(heard(chip)));
        };
        // #1A2B3C on white gives 14.44, which is above 7, so Normal AA passes.
        check(QStringLiteral("#1A2B3C"), QStringLiteral("14.44"), true);
        // The shortcuts the boxes, rows and slots show.
        QVERIFY(
            heard(foreground, QAccessible::Description).contains(keys.displayText(QStringLiteral("foregroundColor"))));
        QVERIFY(
            heard(hexRow->copyButton(), QAccessible::Description).contains(keys.displayText(QStringLiteral("slot1"))));
        // The first palette slot holds E11D48 from saveMyPaletteColor(0, ...), and its spoken name
        // counts slots from 1.
        ColorChipView *slot = w.window.myPaletteSection()->paletteSlots()[0]->chip();
        QCOMPARE(heard(slot), QStringLiteral("My Palette slot 1: E11D48"));
        QVERIFY(heard(slot, QAccessible::Description).contains(keys.displayText(QStringLiteral("myPalette1"))));
        // The single history entry is the first swatch, and it is heard as its stored hex, #
        // included.
        QCOMPARE(heard(w.window.pickSection()->historyStrip()->swatches()[0]), QStringLiteral("#112233"));

        w.logic.setCustomHex(QStringLiteral("#777777"), true);
        // 4.48 is under 4.5, so Normal AA now fails, while Large AA, which needs 3, still passes.
        check(QStringLiteral("#777777"), QStringLiteral("4.48"), false);
    }

    void everyControlIsNamed()
    {
        Window w;
        w.history.addColor(QStringLiteral("#112233"));
        // The suggestions show for a pair short of AA; AAA has none here.
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"FF0000"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"777777"), false);
        // Turning on APCA brings its line into the window, so those widgets are among the controls
        // checked for names.
        w.settings.setShowAPCAContrast(true);
        // unnamedControls describes each control that has no accessible name. On failure, they are
        // printed one per line.
        const QStringList unnamed = unnamedControls(&w.window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void tabReachesEveryControlAndAClickKeepsTheKeyboard()
    {
        Window w;
        w.history.addColor(QStringLiteral("#112233"));
        w.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        // Short of AA on white: the suggestions show.
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"8899AA"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"FFFFFF"), false);
        w.window.show();
        // The window must be active, because QApplication::focusWidget, read at the end, reports
        // focus only within the active window.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));

        // Every enabled control of the layout, in the order Tab visits.
        QList<QWidget *> visited;
        // The focus chain is circular and comes back to the window itself, which ends the walk.
        // Widgets that are hidden, disabled or lack the TabFocus bit are never reached by Tab, so
        // they are left out.
        for (QWidget *at = w.window.nextInFocusChain(); at != &w.window; at = at->nextInFocusChain()) {
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&w.window) && at->isEnabled())
                visited << at;
        }
        // Every visible, enabled button must be in the Tab list. Buttons whose window is a dialog
        // belong to that window's own focus chain and are skipped.
        const QList<QAbstractButton *> buttons = w.window.findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->isVisibleTo(&w.window) && button->isEnabled() && !button->window()->inherits("QDialog"))
                QVERIFY2(visited.contains(button), qPrintable(button->accessibleName()));
        }
        // QSlider is not a QAbstractButton, so the button loop above misses it and it is checked
        // on its own.
        QVERIFY(visited.contains(w.window.headerBar()->opacitySlider()));
        QVERIFY(visited.contains(w.window.contrastSection()->colorVisionButton()));
        QVERIFY(visited.contains(w.window.contrastSection()->nearestPassingRow()->aaaChip()));

        // A click runs the control but leaves the keyboard where it was.
        QWidget *before = QApplication::focusWidget();
        QTest::mouseClick(w.window.headerBar()->pinButton(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    void sizeFollowsTheContrastSwitch()
    {
        Window w;
        // The window starts at 340 by 770 with the contrast checker on. Turning the checker off
        // takes 90 pixels off the height and leaves the width unchanged.
        QCOMPARE(w.window.size(), QSize(340, 770));
        w.settings.saveShowContrastChecker(false);
        QCOMPARE(w.window.size(), QSize(340, 680));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Tintora"));
    }

    // Values stored before show must take effect once the window is exposed, and again each time
    // the setting changes afterwards.
    void storedOpacityAndOnTopApplyWhenShownAndOnEveryChange()
    {
        Window w;
        w.settings.setWindowOpacity(0.6);
        w.settings.setIsAlwaysOnTop(true);
        QSignalSpy firstFrame(&w.window, &MainWindow::firstFramePainted);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QVERIFY(opacityIs(w.window, 0.6));
        QVERIFY(w.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // windowHandle exists only once the window has been shown, and its flags are the ones the
        // platform window carries, so both the widget and the handle are checked.
        QVERIFY(w.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

        // Changed from elsewhere (the tray panel, a shortcut, an import).
        w.settings.setIsAlwaysOnTop(false);
        QVERIFY(!w.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        // Changing window flags on a QWidget hides it, so the window must be visible again after
        // the on-top change.
        QVERIFY(w.window.isVisible());
        w.settings.setWindowOpacity(0.3);
        QVERIFY(opacityIs(w.window, 0.3));

        // QTRY waits for the one firstFramePainted emission. After hiding, showing, repainting and
        // 50 ms of event processing, the count must still be 1.
        QTRY_COMPARE(firstFrame.size(), 1);
        w.window.hide();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.repaint();
        QTest::qWait(50);
        QCOMPARE(firstFrame.size(), 1);
    }

    // Where the compositor stacks the windows and sets their opacity, the
    // window asks for neither (each request would be ignored with a warning
    // line), whatever is stored; the header's slider and pin say why they
    // cannot be used, and the stored values stay for the sessions that can.
    void waylandDecidesOpacityAndStacking()
    {
        Window w{WaylandLimits{}};
        w.settings.setWindowOpacity(0.6);
        w.settings.setIsAlwaysOnTop(true);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.settings.setWindowOpacity(0.3);
        w.settings.setIsAlwaysOnTop(false);
        // Turning on-top off and on again checks that re-enabling sends no stay-on-top request
        // either.
        w.settings.setIsAlwaysOnTop(true);
        // The window stays fully opaque and without the on-top flag, while the settings keep the
        // last stored 0.3 and true.
        QCOMPARE(w.window.windowOpacity(), 1.0);
        QVERIFY(!w.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!w.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.settings.windowOpacity(), 0.3);
        QVERIFY(w.settings.isAlwaysOnTop());

        // Each disabled control is paired with the reason it must give, both as its accessible
        // description and as the end of a tooltip that starts with its accessible name.
        const struct {
            QWidget *control;
            QString reason;
        } decided[] = {{w.window.headerBar()->opacitySlider(), QStringLiteral("This desktop decides window opacity")},
                       {w.window.headerBar()->pinButton(), QStringLiteral("This desktop decides window stacking")}};
        for (const auto &[control, reason] : decided) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->accessibleName()));
            // Nothing shows as in effect.
            if (auto *button = qobject_cast<QToolButton *>(control))
                QVERIFY(!button->isChecked());
            QCOMPARE(control->accessibleDescription(), reason);
            QVERIFY(control->toolTip().startsWith(control->accessibleName()));
            QVERIFY(control->toolTip().endsWith(reason));
        }
    }

    void headerSliderAndPinChangeTheStoredSettings()
    {
        Window w;
        w.window.show();
        QSlider *slider = w.window.headerBar()->opacitySlider();
        slider->setValue(slider->minimum());
        // The slider's minimum maps to opacity 0.2. That value is kept in settings, read back from
        // the preferences through reopened(), and applied to the window within half of one 255th.
        QCOMPARE(w.settings.windowOpacity(), 0.2);
        QCOMPARE(w.preferences.reopened()->number(SettingsManager::opacityKey), 0.2);
        QVERIFY(opacityIs(w.window, 0.2));

        QToolButton *pin = w.window.headerBar()->pinButton();
        // One click turns on-top on: the setting, the checked state, the stored preference and the
        // widget's flag all follow.
        QTest::mouseClick(pin, Qt::LeftButton);
        QVERIFY(w.settings.isAlwaysOnTop());
        QVERIFY(pin->isChecked());
        QVERIFY(w.preferences.reopened()->boolean(SettingsManager::onTopKey));
        QVERIFY(w.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // The floating palette and settings buttons ask; the application
        // shows the window.
        QSignalSpy floating(&w.window, &MainWindow::floatingPaletteRequested);
        QSignalSpy settings(&w.window, &MainWindow::settingsRequested);
        QTest::mouseClick(w.window.headerBar()->floatingPaletteButton(), Qt::LeftButton);
        QTest::mouseClick(w.window.headerBar()->settingsButton(), Qt::LeftButton);
        // Each click gives exactly one emission of its request signal.
        QCOMPARE(floating.count(), 1);
        QCOMPARE(settings.count(), 1);
    }

    void signInSwapsTheContentForTheSignInForm()
    {
        Window w;
        w.window.show();
        QPushButton *signIn = w.window.headerBar()->signInButton();
        QVERIFY(signIn->isVisible());
        // Sign-in makes auth ask for the login form. The window swaps its content for the form and
        // keeps its 340 by 770 size.
        QTest::mouseClick(signIn, Qt::LeftButton);
        QVERIFY(w.auth.shouldShowLogin());
        QVERIFY(w.window.isShowingLogin());
        QCOMPARE(w.window.size(), QSize(340, 770));
        // Guest mode clears the login request, so the normal content returns and the sign-in
        // button is visible again.
        w.auth.enableGuestMode();
        QVERIFY(!w.window.isShowingLogin());
        QVERIFY(signIn->isVisible());
    }

    void pickButtonHelpNamesTheShortcut()
    {
        Window w;
        PickButton *pick = w.window.pickSection()->pickButton();
        // With no binding the tooltip reads "Not set". After binding, the text is capitalised and
        // joined with plus signs, so "ctrl+shift+p" becomes "Ctrl+Shift+P".
        QCOMPARE(pick->toolTip(), QStringLiteral("Shortcut: Not set"));
        w.settings.shortcuts().setCombination(QStringLiteral("foregroundColor"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+p")));
        QCOMPARE(pick->toolTip(), QStringLiteral("Shortcut: Ctrl+Shift+P"));
    }

    // The floating palette button shows the filled symbol while the palette
    // is on screen and the outline otherwise.
    void floatingPaletteButtonFilledWhileShown()
    {
        Window w;
        QToolButton *button = w.window.headerBar()->floatingPaletteButton();
        // ink renders the icon at 16 by 16, finds its highest alpha, then counts pixels with at
        // least half of it. For example, with a strongest alpha of 200, a pixel at 100 counts
        // (2*100 >= 200) and one at 99 does not.
        const auto ink = [button] {
            // Pixels at least half as opaque as the symbol's colour, whatever
            // its own opacity.
            const QImage symbol = button->icon().pixmap(QSize(16, 16)).toImage();
            int strongest = 0;
            for (int y = 0; y < symbol.height(); ++y)
                for (int x = 0; x < symbol.width(); ++x)
                    strongest = std::max(strongest, symbol.pixelColor(x, y).alpha());
            int covered = 0;
            for (int y = 0; y < symbol.height(); ++y)
                for (int x = 0; x < symbol.width(); ++x)
                    covered += 2 * symbol.pixelColor(x, y).alpha() >= strongest;
            return covered;
        };
        const int outline = ink();
        w.settings.setIsFloatingPaletteVisible(true);
        const int filled = ink();
        // This is integer arithmetic: with a 40-pixel outline, the filled symbol needs more than
        // 60. Hiding the palette must give back exactly the outline count.
        QVERIFY2(filled > outline * 3 / 2, qPrintable(QStringLiteral("%1 against %2").arg(filled).arg(outline)));
        w.settings.setIsFloatingPaletteVisible(false);
        QCOMPARE(ink(), outline);
    }

    // addNotationRows adds a format column with one row per copy notation.
    void everyTextFits_data() { addNotationRows(); }

    // The longest text of each notation on all four slots, with the longest
    // shortcut on every action: every label shows its whole text.
    void everyTextFits()
    {
        QFETCH(CopyFormat, format);
        Window w;
        // Every action gets the longest shortcut and every slot gets this notation, so each label
        // holds its widest text.
        bindLongestShortcuts(w.settings);
        showOnEverySlot(w.settings, format);
        w.logic.updateForegroundColor(longestTextColor(format), false);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The first details row must show the colour in this notation, which confirms the long
        // text is on screen before cutTexts looks.
        QCOMPARE(w.window.detailsSection()->rows().at(0)->value(), longestTextColor(format).getFormattedString(format));
        // cutTexts lists each label whose text does not fully show. On failure, they are printed
        // one per line.
        const QStringList cut = cutTexts(&w.window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The preview boxes write their hints themselves.
        for (const PreviewBox *box :
             {w.window.previewSection()->foregroundBox(), w.window.previewSection()->backgroundBox()}) {
            // The label walk does not see these hints. Each must equal longestShortcut, and its
            // width in the box's own font must fit within shortcutArea.
            QCOMPARE(box->shortcutHint(), longestShortcut);
            QVERIFY(QFontMetrics(box->shortcutFont()).horizontalAdvance(longestShortcut)
                    <= box->shortcutArea().width());
        }
    }

    void pickButtonBrightensUnderThePointer_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::newRow("light") << AppTheme::light;
        QTest::newRow("dark") << AppTheme::dark;
        QTest::newRow("midnight") << AppTheme::midnightMoon;
    }

    // Under the pointer the button's face is the section colour with a tenth
    // added to each channel, at 0.8 over the section: on a near-black
    // section as plainly as on a light one.
    void pickButtonBrightensUnderThePointer()
    {
        QFETCH(AppTheme, theme);
        Window w;
        w.settings.saveAppTheme(theme);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        PickButton *pick = w.window.pickSection()->pickButton();
        // An enter event sent straight to the button turns on hovering without moving the real
        // pointer.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QApplication::sendEvent(pick, &enter);
        QVERIFY(pick->isHovering());

        const QColor section = ThemeColors::of(theme).sectionBackground;
        // The grab covers the whole pick section, so a point 5 pixels in from the button's left
        // edge, at half its height, is mapped into the section's coordinates.
        const QColor drawn = w.window.pickSection()->grab().toImage().pixelColor(
            pick->mapTo(w.window.pickSection(), QPoint(5, pick->height() / 2)));
        // The brightened channel counts 0.8 and the plain one 0.2. For example, 0.5 gives
        // 0.8*0.6+0.2*0.5 = 0.58, or 148, and 0.95 is capped at 1.0, giving 0.99, or 252. Each
        // channel may be off by 2.
        const auto expected = [&](float channel) {
            return qRound((0.8 * qMin(channel + 0.1, 1.0) + 0.2 * channel) * 255);
        };
        QVERIFY2(qAbs(drawn.red() - expected(section.redF())) <= 2
                     && qAbs(drawn.green() - expected(section.greenF())) <= 2
                     && qAbs(drawn.blue() - expected(section.blueF())) <= 2,
                 qPrintable(drawn.name()));
    }

    void windowPickGoesToStateHistoryClipboardAndToast_data()
    {
        QTest::addColumn<bool>("autoCopy");
        QTest::addColumn<QStringList>("clipboard");

        // With auto-copy on, the clipboard gets the hex without its #. With it off, nothing is
        // written.
        QTest::newRow("auto-copy on") << true << QStringList{QStringLiteral("1A2B3C")};
        QTest::newRow("auto-copy off") << false << QStringList();
    }

    void windowPickGoesToStateHistoryClipboardAndToast()
    {
        QFETCH(bool, autoCopy);
        QFETCH(QStringList, clipboard);

        Window w;
        w.settings.setAutoCopyHex(autoCopy);
        w.window.show();
        QTest::mouseClick(w.window.pickSection()->pickButton(), Qt::LeftButton);
        // The click opens the fake desktop's sampler once, and completing it with a colour
        // delivers the pick.
        QCOMPARE(w.desktop.openSamplerCount(), 1);
        w.desktop.openSampler()->complete(ColorValue::fromHex(u"1A2B3C"));
        // QTRY_COMPARE keeps processing events until the foreground matches, so a result handled
        // later in the event loop still counts.
        QTRY_COMPARE(w.logic.foregroundHex(), QStringLiteral("#1A2B3C"));
        // The pick becomes the newest history entry, the shared toast announces it, and the strip
        // ends up with one swatch.
        QCOMPARE(w.history.history().value(0).hex, QStringLiteral("#1A2B3C"));
        QCOMPARE(w.desktop.clipboard, clipboard);
        QCOMPARE(ToastWindowController::shared().window()->text(), QStringLiteral("#1A2B3C loaded."));
        QTRY_COMPARE(w.window.pickSection()->historyStrip()->swatches().size(), 1);
    }

    void windowPickCancelledChangesNothing()
    {
        Window w;
        // A pick is started through screenPick before the click, so the button press finds one
        // already open.
        w.screenPick.pickColor(PickerTarget::foreground);
        // One pick at a time for the whole app: a second press while the
        // magnifier is open opens no second one.
        QTest::mouseClick(w.window.pickSection()->pickButton(), Qt::LeftButton);
        QCOMPARE(w.desktop.openSamplerCount(), 1);
        // Completing with nullopt cancels the pick. processEvents lets any follow-up run before
        // history and the foreground are checked.
        w.desktop.openSampler()->complete(std::nullopt);
        QCoreApplication::processEvents();
        QVERIFY(w.history.history().isEmpty());
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("FFFFFF"));
    }

    void historyClickMakesTheForegroundWithoutRecording()
    {
        Window w;
        w.history.addColor(QStringLiteral("#112233"));
        w.history.addColor(QStringLiteral("not a colour"));
        w.history.addColor(QStringLiteral("#445566"));
        w.window.show();
        const QList<HistorySwatch *> swatches = w.window.pickSection()->historyStrip()->swatches();
        // History is listed newest first: #445566, then the entry that is not a colour, then
        // #112233. The unreadable entry still gets a swatch.
        QCOMPARE(swatches.size(), 3);
        QCOMPARE(swatches[0]->item().hex, QStringLiteral("#445566"));

        // Clicking the oldest swatch makes #112233 the foreground. Clicking the swatch that holds
        // no colour leaves the foreground unchanged.
        QTest::mouseClick(swatches[2], Qt::LeftButton);
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#112233"));
        QTest::mouseClick(swatches[1], Qt::LeftButton);
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#112233"));
        // Neither click records anything: there are still three entries with #112233 at index 2,
        // and nothing was copied to the clipboard.
        QCOMPARE(w.history.history().size(), 3);
        QCOMPARE(w.history.history()[2].hex, QStringLiteral("#112233"));
        QVERIFY(w.desktop.clipboard.isEmpty());
    }

    // markupLookalikes gives the texts, and each row is named after its own text.
    void historyToolTipsShowTheStoredTextAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString &text : markupLookalikes())
            QTest::newRow(qPrintable(text)) << text;
    }

    void historyToolTipsShowTheStoredTextAsWritten()
    {
        // The stored history is read as it stands, whatever it holds.
        QFETCH(QString, text);
        Window w;
        w.history.addColor(text);
        w.window.show();
        const QList<HistorySwatch *> swatches = w.window.pickSection()->historyStrip()->swatches();
        QCOMPARE(swatches.size(), 1);
        // shownToolTip turns the tooltip into the text a user would see, and that text must equal
        // the stored one character for character.
        QCOMPARE(shownToolTip(swatches[0]->toolTip()), text);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot, calling each
// _data function before its test.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
