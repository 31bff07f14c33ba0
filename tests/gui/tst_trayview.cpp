/*
 * Drives the tray panel through its real settings and picking logic and a fake desktop, then
 * checks what it shows, what screen readers hear, what it copies and which signals it emits. Each
 * test builds a Panel fixture, changes state through the settings, the shortcut store or the
 * logic, and reads the result back through the view's accessors. Some tests click controls and
 * read the fake desktop's clipboard or count the view's signals instead. Support helpers such as
 * unnamedControls, cutTexts and lowContrastTexts return a list of failures, which is printed when
 * a check fails. Tests with a _data slot run once per row, and cleanup resets the application
 * palette after every test.
 */
#include "app/themecontroller.h"
#include "main/apcaline.h"
#include "main/colorcard.h"
#include "main/compliancebadge.h"
#include "main/contrastrow.h"
#include "main/menurow.h"
#include "main/paletterow.h"
#include "main/swapbutton.h"
#include "main/tilebutton.h"
#include "main/traybottombar.h"
#include "main/traypanel.h"
#include "main/trayview.h"
#include "picking/colorpickerlogic.h"
#include "platform/keycombination.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "support/accessibility.h"
#include "support/fakedesktop.h"
#include "support/plaintext.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "support/themerows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// Members are initialised in declaration order, so the settings can read preferences.store() and
// the view can be handed the settings, logic and desktop by reference. Moving view above any of
// them would give it objects that are not yet constructed.
struct Panel {
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    ColorPickerLogic logic;
    FakeDesktopServices desktop;
    TrayView view{settings, logic, desktop};

    // The desktop is default-constructed here, so it reports no keys of its own and no stacking
    // limits.
    Panel() { setUp(); }
    // Where the desktop keeps the shortcuts and reports these keys for them.
    explicit Panel(const QHash<QString, QString> &reportedKeys) : desktop(reportedKeys) { setUp(); }
    // Where the compositor stacks the windows and keeps the pointer.
    explicit Panel(WaylandLimits limits) : desktop(limits) { setUp(); }

private:
    // Runs in every constructor body, after all members exist. It links the logic to the settings,
    // then shows the view so that tests can grab, click or wait on it straight away.
    void setUp()
    {
        logic.setSettings(&settings);
        view.show();
    }
};

// Wraps the card's accessor so that tests read the same way for both cards.
TileButton *editButton(ColorCard *card) { return card->editButton(); }
// Returns the first QLineEdit among the card's descendants, or nullptr if there is none. The tests
// treat it as the card's hex entry field.
QLineEdit *hexField(ColorCard *card) { return card->findChild<QLineEdit *>(); }

} // namespace

// The tray panel over real state objects and a fake clipboard.
class TestTrayView : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    // Where the compositor keeps the pointer from it (each grab asked for
    // would be refused with a warning line), the panel takes the keyboard as
    // it opens and closes when it loses it, as a click elsewhere would. Its
    // pin says why it is off.
    void waylandPanelClosesWhenItLosesTheKeyboard()
    {
        // A default WaylandLimits makes the fake desktop report the compositor's stacking and
        // pointer limits.
        Panel p{WaylandLimits{}};
        // A standalone TrayPanel over the same fake desktop, sized to the panel width, separate
        // from the TrayView the fixture shows.
        TrayPanel panel(p.desktop);
        panel.resize(TrayView::panelWidth, 100);
        panel.show();
        // It takes the keyboard, which it can then lose.
        QVERIFY(!panel.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // The panel must first be the active window, so that clearing the active window next
        // counts as losing the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QVERIFY(!panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Clearing the active window stands in for a click elsewhere. The panel is expected to
        // hide in response.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!panel.isVisible());

        // The view's own pin button checks the same limits: it is disabled, and its accessible
        // description gives the reason.
        QToolButton *pin = p.view.findChild<TrayBottomBar *>()->pinButton();
        QVERIFY(!pin->isEnabled());
        QCOMPARE(pin->accessibleDescription(), QStringLiteral("This desktop decides window stacking"));
    }

    void everyControlIsNamed()
    {
        Panel p;
        // Filling one palette slot makes at least one palette row hold a colour, so the check also
        // covers a row in its filled state.
        p.settings.saveMyPaletteColor(0, QStringLiteral("AABBCC"));
        const QStringList unnamed = unnamedControls(&p.view);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // One row per copy notation, each fetched as the CopyFormat column.
    void everyTextFits_data() { addNotationRows(); }

    // The longest shortcut on every action (both cards' pick shortcuts, the
    // copy rows', My Palette's) and every notation's title: each label of
    // the panel shows its whole text.
    void everyTextFits()
    {
        QFETCH(CopyFormat, format);
        Panel p;
        // The longest key combinations go on every action, and the row's format goes on every copy
        // slot, so each label carries its widest possible text.
        bindLongestShortcuts(p.settings);
        showOnEverySlot(p.settings, format);
        for (int i = 0; i < 5; ++i)
            p.settings.saveMyPaletteColor(i, QStringLiteral("E11D48"));
        // longestTextColor gives a colour whose text in this notation is longest, so the copy rows
        // are measured at their widest.
        p.logic.updateForegroundColor(longestTextColor(format), false);
        QVERIFY(QTest::qWaitForWindowExposed(&p.view));
        // This confirms the long shortcut really reached the card before anything is measured. A
        // hint that never arrived would pass the fit check trivially.
        QCOMPARE(p.view.foregroundCard()->shortcutHint(), longestShortcut);
        const QStringList cut = cutTexts(&p.view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // An open hex field keeps the title and hint whole too.
        QTest::mouseClick(editButton(p.view.foregroundCard()), Qt::LeftButton);
        const QStringList cutWhileEditing = cutTexts(&p.view);
        QVERIFY2(cutWhileEditing.isEmpty(), qPrintable(cutWhileEditing.join(u'\n')));
    }

    void pictures_data()
    {
        // One row for the light theme and one for the dark.
        addLightAndDarkRows();
    }

    // The panel as a user has it after a while: colours, a filled palette
    // and a shortcut on everything, the longest on a few.
    void pictures()
    {
        QFETCH(AppTheme, theme);
        Panel p;
        // The controller lives for the whole test and is created before the theme is saved. It
        // uses a fake desktop appearance.
        ThemeController controller(p.settings, std::make_unique<FakeDesktopAppearance>());
        p.settings.saveAppTheme(theme);
        // Slots are numbered from 1 here, so slots 2 and 3 get OpenGL and OKLCH, which have longer
        // texts than the defaults.
        p.settings.saveSlotFormat(2, CopyFormat::opengl);
        p.settings.saveSlotFormat(3, CopyFormat::oklch);
        p.settings.setShowAPCAContrast(true);
        p.logic.updateForegroundColor(*ColorValue::fromHex(u"1E3A8A"), false);
        p.logic.updateBackgroundColor(*ColorValue::fromHex(u"FDE68A"), false);
        for (const auto &[slot, hex] : {std::pair{0, "E11D48"}, {1, "F59E0B"}, {2, "14B8A6"}})
            p.settings.saveMyPaletteColor(slot, QString::fromLatin1(hex));
        // Short combinations mixed with the longest one, "ctrl+alt+shift+super+f12", which goes on
        // one action of each kind: a card, a copy slot and a palette entry.
        const QList<std::pair<const char *, const char *>> keys{{"foregroundColor", "ctrl+shift+f"},
                                                                {"backgroundColor", "ctrl+alt+shift+super+f12"},
                                                                {"slot1", "ctrl+shift+1"},
                                                                {"slot2", "ctrl+alt+shift+super+f12"},
                                                                {"myPalette1", "ctrl+1"},
                                                                {"myPalette2", "ctrl+alt+shift+super+f12"}};
        for (const auto &[name, combination] : keys)
            p.settings.shortcuts().setCombination(QString::fromLatin1(name),
                                                  KeyCombination::fromDisplayText(QString::fromLatin1(combination)));
        QVERIFY(QTest::qWaitForWindowExposed(&p.view));
        // A short event-processing wait so that pending paints land before the grab.
        QTest::qWait(20);
        // TINTORA_SCREENSHOTS is a compile-time string giving the output folder. mkpath creates it
        // when it is missing and succeeds when it already exists.
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        // The theme's raw value goes into the file name, so each data row writes its own picture.
        QVERIFY(p.view.grab().save(folder + QStringLiteral("/tray-panel-%1.png").arg(AppThemes::rawValue(theme))));
        // The picture is only useful if nothing in it is cut, so the fit check runs on the same
        // state.
        const QStringList cut = cutTexts(&p.view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void paintsTheCurrentColours()
    {
        // The panel is built before it first shows, and again after a change:
        // what it paints must follow the state both times.
        Panel p;
        // Grabs the widget and samples the pixel at (5, 5), near its top-left corner inside the
        // painted fill.
        auto pixel = [](QWidget *widget) { return widget->grab().toImage().pixelColor(5, 5); };
        // The defaults are a white foreground on a black background, which passes every verdict,
        // so every badge must be mostly green.
        QCOMPARE(pixel(p.view.foregroundCard()), QColor(Qt::white));
        QCOMPARE(pixel(p.view.backgroundCard()), QColor(Qt::black));
        for (ComplianceBadge *badge : p.view.contrastRow()->findChildren<ComplianceBadge *>()) {
            const QColor fill = pixel(badge);
            QVERIFY2(fill.green() > fill.red(), qPrintable(fill.name()));
        }
        // The second argument chooses the card: true sets the foreground and false the background.
        // Making both red gives a ratio of 1, so every badge must turn mostly red.
        p.logic.setCustomHex(QStringLiteral("FF0000"), true);
        p.logic.setCustomHex(QStringLiteral("FF0000"), false);
        QCOMPARE(pixel(p.view.foregroundCard()), QColor(Qt::red));
        for (ComplianceBadge *badge : p.view.contrastRow()->findChildren<ComplianceBadge *>()) {
            const QColor fill = pixel(badge);
            QVERIFY2(fill.red() > fill.green(), qPrintable(fill.name()));
        }
    }

    void cardsShowBothColours()
    {
        Panel p;
        p.logic.setCustomHex(QStringLiteral("1A2B3C"), true);
        // The card shows the hex with a leading "#" and in upper case.
        QCOMPARE(p.view.foregroundCard()->shownHex(), QStringLiteral("#1A2B3C"));
        QCOMPARE(p.view.backgroundCard()->shownHex(), QStringLiteral("#000000"));
        QCOMPARE(p.view.width(), TrayView::panelWidth);
        QCOMPARE(p.view.foregroundCard()->height(), 85);
        // Light arrows when neither card is light, dark ones otherwise.
        QCOMPARE(p.view.swapButton()->symbolColor(), QColor(Qt::white));
        p.logic.setCustomHex(QStringLiteral("FFFFFF"), false);
        QCOMPARE(p.view.swapButton()->symbolColor(), QColor(Qt::black));
    }

    void swapExchangesTheColours()
    {
        Panel p;
        p.logic.setCustomHex(QStringLiteral("1A2B3C"), true);
        // After the swap, the background holds the former foreground and the foreground card shows
        // the former black background.
        QTest::mouseClick(p.view.swapButton(), Qt::LeftButton);
        QCOMPARE(p.logic.backgroundHex(), QStringLiteral("#1A2B3C"));
        QCOMPARE(p.view.foregroundCard()->shownHex(), QStringLiteral("#000000"));
        // The swap button never takes focus, so clicking it leaves the keyboard where it was.
        QCOMPARE(p.view.swapButton()->focusPolicy(), Qt::NoFocus);
    }

    void editingHandsTheTypedTextOn_data()
    {
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<bool>("confirmWithReturn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        // Lower-case input without "#" is accepted, and the card normalises it to "#1A2B3C".
        QTest::newRow("foreground, checkmark") << true << false << "1a2b3c"
                                               << "#1A2B3C";
        // "#abc" is three-digit shorthand: each digit is doubled, which gives "#AABBCC".
        QTest::newRow("background, Return") << false << true << "#abc"
                                            << "#AABBCC";
        // "zz" is not a colour, so the colour keeps its starting value, #FFFFFF for the
        // foreground.
        QTest::newRow("unusable text changes nothing") << true << true << "zz"
                                                       << "#FFFFFF";
    }

    void editingHandsTheTypedTextOn()
    {
        QFETCH(bool, foreground);
        QFETCH(bool, confirmWithReturn);
        QFETCH(QString, typed);
        QFETCH(QString, expected);

        Panel p;
        ColorCard *card = foreground ? p.view.foregroundCard() : p.view.backgroundCard();
        const QString before = foreground ? p.logic.foregroundHex() : p.logic.backgroundHex();
        QTest::mouseClick(editButton(card), Qt::LeftButton);
        QVERIFY(card->isEditing());
        // Editing starts from the hex as held, with no "#" added.
        QCOMPARE(hexField(card)->text(), before);
        QCOMPARE(editButton(card)->toolTip(), QStringLiteral("Save"));

        hexField(card)->setText(typed);
        // The edit is confirmed either with Return in the field or with a second click on the edit
        // button, which now reads "Save".
        if (confirmWithReturn)
            QTest::keyClick(hexField(card), Qt::Key_Return);
        else
            QTest::mouseClick(editButton(card), Qt::LeftButton);
        QVERIFY(!card->isEditing());
        QCOMPARE(editButton(card)->toolTip(), QStringLiteral("Edit Hex"));
        // An unusable text keeps the starting colour, which is #FFFFFF for the foreground but
        // #000000 for the background. A background row expecting #FFFFFF is therefore compared
        // against black.
        QCOMPARE(foreground ? p.logic.foregroundColor().toHex() : p.logic.backgroundColor().toHex(),
                 expected == u"#FFFFFF" && !foreground ? QStringLiteral("#000000") : expected);
    }

    void closingThePanelEndsAnEdit()
    {
        // A card left editing would reopen with a field the keyboard no
        // longer reaches: it reopens showing, and what was typed is dropped.
        Panel p;
        ColorCard *card = p.view.foregroundCard();
        QTest::mouseClick(editButton(card), Qt::LeftButton);
        hexField(card)->setText(QStringLiteral("123456"));
        // Hiding and then showing the view is the same as closing and reopening the panel.
        p.view.hide();
        p.view.show();
        QVERIFY(!card->isEditing());
        QCOMPARE(card->shownHex(), QStringLiteral("#FFFFFF"));
        // The typed "123456" was never applied to the colour.
        QCOMPARE(p.logic.foregroundHex(), QStringLiteral("FFFFFF"));
        QTest::mouseClick(editButton(card), Qt::LeftButton);
        // Reopening the editor starts again from the held hex, not from the dropped text.
        QCOMPARE(hexField(card)->text(), QStringLiteral("FFFFFF"));
    }

    // Each card in turn is opened, because the swap button sits on the seam beside either field.
    void cardsStayEqualHalvesWhileEditing_data()
    {
        QTest::addColumn<bool>("foreground");
        QTest::newRow("foreground") << true;
        QTest::newRow("background") << false;
    }

    void cardsStayEqualHalvesWhileEditing()
    {
        QFETCH(bool, foreground);
        Panel p;
        ColorCard *card = foreground ? p.view.foregroundCard() : p.view.backgroundCard();
        QTest::mouseClick(editButton(card), Qt::LeftButton);
        // Lets the layout settle after editing starts, before any widths are read.
        QCoreApplication::processEvents();

        QCOMPARE(p.view.foregroundCard()->width(), p.view.backgroundCard()->width());
        // Each card is exactly half the panel, so an odd panel width would fail this comparison.
        QCOMPARE(p.view.foregroundCard()->width() * 2, TrayView::panelWidth);
        // The swap button over the seam leaves the open field alone.
        QLineEdit *field = hexField(card);
        // Maps the field's origin into the coordinates of the swap button's parent, so that both
        // rectangles share one coordinate system before the intersection test.
        const QRect fieldInRow(field->mapTo(p.view.swapButton()->parentWidget(), QPoint()), field->size());
        QVERIFY(!fieldInRow.intersects(p.view.swapButton()->geometry()));
    }

    void contrastShowsTheRatioAndVerdicts_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("ratio");
        // These follow the usual WCAG thresholds: 4.5 for normal AA, 7 for normal AAA, 3 for large
        // AA and 4.5 for large AAA.
        QTest::addColumn<QList<bool>>("verdicts"); // normal AA, normal AAA, large AA, large AAA

        QTest::newRow("black on white") << "000000"
                                        << "FFFFFF"
                                        << "21.00" << QList<bool>{true, true, true, true};
        QTest::newRow("equal colours") << "777777"
                                       << "777777"
                                       << "1.00" << QList<bool>{false, false, false, false};
        // A ratio of 4.69 clears 4.5 but not 7, so it passes everything except normal AAA.
        QTest::newRow("large text only") << "777777"
                                         << "000000"
                                         << "4.69" << QList<bool>{true, false, true, true};
        // A ratio of 3.66 clears only the large AA threshold of 3.
        QTest::newRow("between 3 and 4.5") << "666666"
                                           << "000000"
                                           << "3.66" << QList<bool>{false, false, true, false};
    }

    void contrastShowsTheRatioAndVerdicts()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(QString, ratio);
        QFETCH(QList<bool>, verdicts);

        Panel p;
        // true sets the foreground and false the background, as on the card tests.
        p.logic.setCustomHex(foreground, true);
        p.logic.setCustomHex(background, false);
        ContrastRow *row = p.view.contrastRow();
        // The ratio is shown with two decimals, for example "21.00" and "1.00".
        QCOMPARE(row->ratioText(), ratio);
        QCOMPARE(row->passes(QStringLiteral("Normal"), QStringLiteral("AA")), verdicts[0]);
        QCOMPARE(row->passes(QStringLiteral("Normal"), QStringLiteral("AAA")), verdicts[1]);
        QCOMPARE(row->passes(QStringLiteral("Large"), QStringLiteral("AA")), verdicts[2]);
        QCOMPARE(row->passes(QStringLiteral("Large"), QStringLiteral("AAA")), verdicts[3]);
    }

    // Whatever the panel shows, a screen reader hears, and again after the
    // colours change.
    void screenReadersHearTheValues()
    {
        Panel p;
        // The copy-row description below is compared with the store's own display text, so the
        // store is kept at hand.
        ShortcutStore &keys = p.settings.shortcuts();
        keys.setCombination(QStringLiteral("slot1"), KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+1")));
        p.settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
        p.logic.setCustomHex(QStringLiteral("000000"), true);
        p.logic.setCustomHex(QStringLiteral("FFFFFF"), false);
        // Checks everything that must be spoken for the current colours: the foreground hex and
        // name, the ratio and the normal AA verdict.
        const auto check = [&](const QString &hex, const QString &ratio, bool normalAA) {
            QVERIFY2(heardNames(p.view.foregroundCard()).contains(hex),
                     qPrintable(heardNames(p.view.foregroundCard()).join(u'|')));
            QVERIFY2(heardNames(p.view.foregroundCard()).contains(p.logic.foregroundColorName()),
                     qPrintable(heardNames(p.view.foregroundCard()).join(u'|')));
            const QStringList contrast = heardNames(p.view.contrastRow());
            QVERIFY2(contrast.contains(QStringLiteral("Contrast Ratio ") + ratio), qPrintable(contrast.join(u'|')));
            QVERIFY2(
                contrast.contains(normalAA ? QStringLiteral("Normal AA passes") : QStringLiteral("Normal AA fails")),
                qPrintable(contrast.join(u'|')));
            // In both states checked here, all verdicts agree: 21.00 passes all of them and 1.00
            // fails all of them. So "Large AAA fails" is heard exactly when normal AA fails.
            QVERIFY2(contrast.contains(QStringLiteral("Large AAA fails")) != normalAA, qPrintable(contrast.join(u'|')));
        };
        check(QStringLiteral("#000000"), QStringLiteral("21.00"), true);
        // The palette row speaks its title followed by the stored hex.
        QCOMPARE(heard(p.view.paletteRows()[0]), QStringLiteral("Palette 1 E11D48"));
        QVERIFY(
            heard(p.view.copyRows()[0], QAccessible::Description).contains(keys.displayText(QStringLiteral("slot1"))));

        // Both colours become 777777, which gives a ratio of 1.00 and fails every verdict, so the
        // spoken texts must change with it.
        p.logic.setCustomHex(QStringLiteral("777777"), true);
        p.logic.setCustomHex(QStringLiteral("777777"), false);
        check(QStringLiteral("#777777"), QStringLiteral("1.00"), false);
    }

    // One row per app theme.
    void everyTextReads_data() { addThemeRows(); }

    // Every text against what it is drawn on, with passing and failing
    // verdicts. The two cards write on the user's colours, which no theme
    // makes readable: they are left out.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        Panel p;
        ThemeController controller(p.settings, std::make_unique<FakeDesktopAppearance>());
        p.settings.saveAppTheme(theme);
        p.settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
        p.settings.shortcuts().setCombination(QStringLiteral("slot1"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+1")));
        // The APCA line is switched on so its texts are checked too.
        p.settings.setShowAPCAContrast(true);
        QVERIFY(QTest::qWaitForWindowExposed(&p.view));
        // The APCA value green, in the accent and red.
        for (const char *foreground : {"1E3A8A", "777777", "BBBBBB"}) {
            p.logic.setCustomHex(QString::fromLatin1(foreground), true);
            p.logic.setCustomHex(QStringLiteral("FFFFFF"), false);
            // lowContrastTexts compares each text with what it is drawn on, skipping the two
            // widgets passed in, and returns the texts that fall short.
            const QStringList unreadable = TextContrast::lowContrastTexts(
                &p.view, {p.view.foregroundCard(), p.view.backgroundCard()});
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        }
    }

    void apcaLineUnderTheRatioWhileItsSettingIsOn()
    {
        Panel p;
        p.logic.setCustomHex(QStringLiteral("777777"), true);
        p.logic.setCustomHex(QStringLiteral("FFFFFF"), false);
        ApcaLine *line = p.view.contrastRow()->apcaLine();
        QVERIFY(QTest::qWaitForWindowExposed(&p.view));
        // The APCA line is hidden while its setting is off, which is the default here.
        QVERIFY(!line->isVisible());
        // The height is recorded so the next check can show that the line takes up space once
        // shown.
        const int height = p.view.sizeHint().height();

        p.settings.setShowAPCAContrast(true);
        QVERIFY(line->isVisible());
        // 777777 text on white gives Lc 71.1, which the line labels "Content text".
        QCOMPARE(line->valueText(), QStringLiteral("Lc 71.1"));
        QCOMPARE(line->levelText(), QStringLiteral("Content text"));
        QVERIFY(p.view.sizeHint().height() > height);
        p.logic.setCustomHex(QStringLiteral("000000"), false);
        // The same grey on black gives a negative Lc, because in APCA light text on a dark
        // background has negative polarity.
        QCOMPARE(line->valueText(), QStringLiteral("Lc -30.6"));
        p.settings.setShowAPCAContrast(false);
        QVERIFY(!line->isVisible());
    }

    void eyeAsksForTheColorVisionSheet()
    {
        Panel p;
        QSignalSpy asked(&p.view, &TrayView::colorVisionRequested);
        QToolButton *eye = p.view.contrastRow()->colorVisionButton();
        QCOMPARE(heard(eye), QStringLiteral("Color Vision"));
        QCOMPARE(eye->toolTip(), QStringLiteral("Color Vision"));
        // Tab focus keeps the button reachable from the keyboard.
        QVERIFY(eye->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(eye, Qt::LeftButton);
        // A single click emits colorVisionRequested exactly once.
        QCOMPARE(asked.size(), 1);
    }

    void contrastSectionFollowsTheSwitch()
    {
        Panel p;
        QVERIFY(p.view.contrastSection()->isVisible());
        // The section's visibility follows the saved switch at once, both off and back on.
        p.settings.saveShowContrastChecker(false);
        QVERIFY(!p.view.contrastSection()->isVisible());
        p.settings.saveShowContrastChecker(true);
        QVERIFY(p.view.contrastSection()->isVisible());
    }

    void copyRowsCopyTheForeground_data()
    {
        // row is zero-based, while saveSlotFormat numbers slots from 1, hence row + 1 in the test.
        QTest::addColumn<int>("row");
        QTest::addColumn<CopyFormat>("format");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("copied");

        QTest::newRow("slot 1 hex") << 0 << CopyFormat::hex << "Copy HEX"
                                    << "1A2B3C";
        QTest::newRow("slot 2 rgb") << 1 << CopyFormat::rgb << "Copy RGB"
                                    << "rgb(26, 43, 60)";
        // The OpenGL and HSL expectations come from ColorValue itself, so these rows check the
        // wiring rather than the number formatting.
        QTest::newRow("slot 3 opengl") << 2 << CopyFormat::opengl << "Copy OpenGL"
                                       << ColorValue::fromHexOrBlack(u"1A2B3C").toOpenGLString();
        QTest::newRow("slot 4 hsl") << 3 << CopyFormat::hsl << "Copy HSL"
                                    << ColorValue::fromHexOrBlack(u"1A2B3C").toHSLString();
        // Slot 2 again with another format shows that the row follows the saved format, not a
        // fixed one.
        QTest::newRow("slot 2 oklch") << 1 << CopyFormat::oklch << "Copy OKLCH"
                                      << "oklch(28.26% 0.0388 249.34)";
        QTest::newRow("slot 4 oklab") << 3 << CopyFormat::oklab << "Copy OKLab"
                                      << "oklab(28.26% -0.0137 -0.0363)";
    }

    void copyRowsCopyTheForeground()
    {
        QFETCH(int, row);
        QFETCH(CopyFormat, format);
        QFETCH(QString, title);
        QFETCH(QString, copied);

        Panel p;
        p.logic.setCustomHex(QStringLiteral("1A2B3C"), true);
        p.settings.saveSlotFormat(row + 1, format);
        MenuRow *menuRow = p.view.copyRows()[row];
        QCOMPARE(menuRow->title(), title);
        QTest::mouseClick(menuRow, Qt::LeftButton);
        // The fake clipboard records each copy in order, so exactly one entry means one click
        // copied once.
        QCOMPARE(p.desktop.clipboard, QStringList{copied});
    }

    void copyAllRowsCopyTheReports()
    {
        Panel p;
        p.logic.setCustomHex(QStringLiteral("1A2B3C"), true);
        const QList<MenuRow *> rows = p.view.copyRows();
        // Six copy rows: the four slots first, then the two report rows.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[4]->title(), QStringLiteral("Copy all as text"));
        QCOMPARE(rows[5]->title(), QStringLiteral("Copy all as json"));
        QTest::mouseClick(rows[4], Qt::LeftButton);
        QTest::mouseClick(rows[5], Qt::LeftButton);
        // The reports are compared with what the logic generates, in click order.
        QCOMPARE(p.desktop.clipboard, (QStringList{p.logic.generateCopyAllText(), p.logic.generateCopyAllJson()}));
    }

    void shortcutHintsFollowTheStore()
    {
        Panel p;
        // Before any key is stored, the hints are empty.
        QVERIFY(p.view.foregroundCard()->shortcutHint().isEmpty());
        QVERIFY(p.view.copyRows()[0]->shortcutHint().isEmpty());
        p.settings.shortcuts().setCombination(QStringLiteral("foregroundColor"),
                                              KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Shift+P")));
        p.settings.shortcuts().setCombination(QStringLiteral("slot1"),
                                              KeyCombination::fromDisplayText(QStringLiteral("Ctrl+1")));
        p.settings.shortcuts().setCombination(QStringLiteral("myPalette2"),
                                              KeyCombination::fromDisplayText(QStringLiteral("Alt+2")));
        QCOMPARE(p.view.foregroundCard()->shortcutHint(), QStringLiteral("Ctrl+Shift+P"));
        QVERIFY(p.view.backgroundCard()->shortcutHint().isEmpty());
        QCOMPARE(p.view.copyRows()[0]->shortcutHint(), QStringLiteral("Ctrl+1"));
        // myPalette2 is the second palette entry and shows on the row at index 1.
        QCOMPARE(p.view.paletteRows()[1]->shortcutHint(), QStringLiteral("Alt+2"));
        // The copy-all row at index 4 never shows a hint.
        QVERIFY(p.view.copyRows()[4]->shortcutHint().isEmpty());
    }

    void shortcutHintsShowTheKeysTheDesktopReports()
    {
        // The desktop took other keys than those recorded, and none for the background.
        Panel p({{QStringLiteral("foregroundColor"), QStringLiteral("Shift+Logo+P")},
                 {QStringLiteral("slot1"), QStringLiteral("Logo+1")},
                 {QStringLiteral("myPalette2"), QStringLiteral("Logo+Alt+2")}});
        // Filling slot index 1 enables the palette row whose hint is checked below.
        p.settings.saveMyPaletteColor(1, QStringLiteral("FF0000"));
        // Every shortcut is recorded as Ctrl+F12, yet the hints must show the keys the desktop
        // reports. An action the desktop did not report shows no hint at all.
        for (const QString &name : ShortcutTypes::all())
            p.settings.shortcuts().setCombination(name, KeyCombination::fromDisplayText(QStringLiteral("Ctrl+F12")));
        QCOMPARE(p.view.foregroundCard()->shortcutHint(), QStringLiteral("Shift+Logo+P"));
        QVERIFY(p.view.backgroundCard()->shortcutHint().isEmpty());
        QCOMPARE(p.view.copyRows()[0]->shortcutHint(), QStringLiteral("Logo+1"));
        // slot2 is recorded but not reported by the desktop, so its row stays blank.
        QVERIFY(p.view.copyRows()[1]->shortcutHint().isEmpty());
        QCOMPARE(p.view.paletteRows()[1]->shortcutHint(), QStringLiteral("Logo+Alt+2"));

        // Changed in the desktop's settings.
        p.desktop.desktopTriggers.update({{QStringLiteral("backgroundColor"), QStringLiteral("Logo+B")}});
        QCOMPARE(p.view.backgroundCard()->shortcutHint(), QStringLiteral("Logo+B"));
    }

    void paletteRowsCopyStoredHexOrNothing()
    {
        Panel p;
        // The hex is stored with its "#" and shown on the row as stored.
        p.settings.saveMyPaletteColor(0, QStringLiteral("#AABBCC"));
        const QList<PaletteRow *> rows = p.view.paletteRows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0]->title(), QStringLiteral("Palette 1"));
        QVERIFY(rows[0]->isEnabled());
        // An empty slot's row is disabled.
        QVERIFY(!rows[1]->isEnabled());

        // The stored hex in the text colour at 0.6 as it shows on the panel
        // (far enough from it to read), not the secondary colour.
        const QLabel *hex = nullptr;
        for (const QLabel *label : rows[0]->findChildren<QLabel *>()) {
            if (label->text() == u"#AABBCC")
                hex = label;
        }
        QVERIFY(hex);
        const QColor text = p.view.palette().color(QPalette::WindowText);
        const QColor panel = p.view.palette().color(QPalette::Window);
        // A 60/40 blend of text over window, channel by channel. For example, black text on white
        // gives 0.4 per channel, which is #666666, or #ff666666 as ARGB.
        const QColor resting = QColor::fromRgbF(text.redF() * 0.6f + panel.redF() * 0.4f,
                                                text.greenF() * 0.6f + panel.greenF() * 0.4f,
                                                text.blueF() * 0.6f + panel.blueF() * 0.4f);
        // The label's style sheet must carry the blended colour in ARGB form.
        QVERIFY2(hex->styleSheet().contains(resting.name(QColor::HexArgb)), qPrintable(hex->styleSheet()));

        // Clicking the disabled empty row copies nothing.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QVERIFY(p.desktop.clipboard.isEmpty());
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QCOMPARE(p.desktop.clipboard, QStringList{QStringLiteral("#AABBCC")});
    }

    void paletteRowsShowDroppedMarkupAsItsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        // Each lookalike text becomes its own row, named by the text itself.
        for (const QString &text : markupLookalikes())
            QTest::newRow(qPrintable(text)) << text;
    }

    void paletteRowsShowDroppedMarkupAsItsCharacters()
    {
        // A slot keeps the text dropped on it as it came.
        QFETCH(QString, text);
        Panel p;
        p.settings.saveMyPaletteColor(0, text);
        // markupShownAsMarkup returns the ways the row renders the text as markup instead of as
        // its characters.
        const QStringList wrong = markupShownAsMarkup(p.view.paletteRows().at(0), text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void entriesBeyondTheFifthShowNoHint()
    {
        // No Panel here: the stored palette must be written before SettingsManager reads the
        // store.
        TempPreferences preferences;
        QList<MyPaletteColor> seven;
        // Seven entries with ids 1 to 7, each hex "11223" followed by its id.
        for (int id = 1; id <= 7; ++id)
            seven.append({id, QStringLiteral("11223%1").arg(id)});
        preferences.store().setBytes(SettingsManager::myPaletteKey, Palettes::encode(seven));
        SettingsManager settings(preferences.store());
        // Every palette shortcut name gets the same key, yet the rows past the fifth must still
        // show none.
        for (const QString &name : ShortcutTypes::myPalettes())
            settings.shortcuts().setCombination(name, KeyCombination::fromDisplayText(QStringLiteral("Ctrl+9")));
        ColorPickerLogic logic;
        FakeDesktopServices desktop;
        TrayView view(settings, logic, desktop);
        const QList<PaletteRow *> rows = view.paletteRows();
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[4]->shortcutHint(), QStringLiteral("Ctrl+9"));
        QVERIFY(rows[5]->shortcutHint().isEmpty());
        QVERIFY(rows[6]->shortcutHint().isEmpty());
    }

    void bottomBarPinQuitSettingsAndShowWindow()
    {
        Panel p;
        QSignalSpy show(&p.view, &TrayView::showWindowRequested);
        QSignalSpy settings(&p.view, &TrayView::settingsRequested);
        QSignalSpy quit(&p.view, &TrayView::quitRequested);
        TrayBottomBar *bar = p.view.bottomBar();

        // Two clicks switch the pin on and then off. Each state is checked in the settings, on the
        // button and in a freshly reopened store, so the change reached storage.
        for (bool expected : {true, false}) {
            QTest::mouseClick(bar->pinButton(), Qt::LeftButton);
            QCOMPARE(p.settings.isAlwaysOnTop(), expected);
            QCOMPARE(bar->pinButton()->isChecked(), expected);
            QCOMPARE(p.preferences.reopened()->boolean(SettingsManager::onTopKey), expected);
        }
        QTest::mouseClick(bar->showWindowButton(), Qt::LeftButton);
        QTest::mouseClick(bar->settingsButton(), Qt::LeftButton);
        QTest::mouseClick(bar->quitButton(), Qt::LeftButton);
        // Each of the three buttons emits its signal exactly once.
        QCOMPARE(show.size(), 1);
        QCOMPARE(settings.size(), 1);
        QCOMPARE(quit.size(), 1);
    }
};

QTEST_MAIN(TestTrayView)
#include "tst_trayview.moc"
