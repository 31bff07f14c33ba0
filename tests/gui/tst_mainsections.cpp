/*
 * Drives the main window's preview, details, harmony, My Palette and colour-input parts through
 * MainWindowFixture, whose fake desktop records the clipboard, the pointer and shortcut keys. The
 * helpers clickable and shortcutHint turn a data row's plain name, such as "details row 3", into
 * the widget it means, so the tables stay readable. dropText feeds a drag and drop to a widget as
 * two events sent at once. Each test builds its own window, sets colours through the logic and
 * settings, then clicks, types or drops and reads back the clipboard, settings, labels or drawn
 * pixels. The shortcut-hint tests cover the three ways of owning keys that DesktopKeys lists.
 */
#include "desktop/shortcuthints.h"
#include "main/colorchipview.h"
#include "main/colordetailrow.h"
#include "main/colorinputsheet.h"
#include "main/detailssection.h"
#include "main/emptyslotbutton.h"
#include "main/harmonysection.h"
#include "main/mypalettesection.h"
#include "main/paletteslot.h"
#include "main/pickbutton.h"
#include "main/picksection.h"
#include "main/previewbox.h"
#include "main/previewsection.h"
#include "main/swapbutton.h"
#include "main/tilebutton.h"
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "platform/keycombination.h"
#include "platform/shortcutstore.h"
#include "platform/shortcuttype.h"
#include "support/mainwindowfixture.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using Window = MainWindowFixture;

// The widget a row of the copy table names, in a window whose foreground is
// #1A2B3C and background #F0E0D0.
QAbstractButton *clickable(Window &w, const QString &which)
{
    // A name is matched exactly or by its prefix. For a numbered name the last character is a
    // one-based index, so "details row 3" gives digitValue 3 and rows()[2]; only a single trailing
    // digit is read. An unknown name gives nullptr, which the caller verifies.
    if (which == QLatin1String("foreground box"))
        return w.window.previewSection()->foregroundBox();
    if (which == QLatin1String("background box"))
        return w.window.previewSection()->backgroundBox();
    if (which.startsWith(QLatin1String("details row ")))
        return w.window.detailsSection()->rows()[which.back().digitValue() - 1]->copyButton();
    if (which == QLatin1String("tone on tone chip"))
        return w.window.toneOnToneSection()->chips()[0];
    // The slot's chip is returned, as that is the widget the tests click.
    if (which.startsWith(QLatin1String("palette slot ")))
        return w.window.myPaletteSection()->paletteSlots()[which.back().digitValue() - 1]->chip();
    return nullptr;
}

// The keys a hint of the window shows, by the same names as above; empty
// when it shows none.
QString shortcutHint(Window &w, const QString &which)
{
    // Preview boxes and detail rows give their hint directly, and palette slots through their
    // chip's shortcut. Any other name, such as "pick button", falls through to the Pick button.
    if (which == QLatin1String("foreground box"))
        return w.window.previewSection()->foregroundBox()->shortcutHint();
    if (which == QLatin1String("background box"))
        return w.window.previewSection()->backgroundBox()->shortcutHint();
    if (which.startsWith(QLatin1String("details row ")))
        return w.window.detailsSection()->rows()[which.back().digitValue() - 1]->shortcutHint();
    if (which.startsWith(QLatin1String("palette slot ")))
        return w.window.myPaletteSection()->paletteSlots()[which.back().digitValue() - 1]->chip()->shortcut();
    // The Pick button names its keys in its help.
    const QString help = w.window.pickSection()->pickButton()->toolTip();
    // "Shortcut: " is ten characters long, so the tip "Shortcut: Ctrl+Alt+K" gives "Ctrl+Alt+K".
    // "Not set" gives an empty string, matching the other widgets when no keys apply.
    return help == QLatin1String("Shortcut: Not set") ? QString() : help.mid(QStringLiteral("Shortcut: ").size());
}

// Who sets the shortcuts' keys: Tintora's recorders (X11), the desktop's
// keyboard settings with the command, or the desktop that keeps them.
enum class DesktopKeys { grabbed, boundToCommand, keptByDesktop };

QString toastText()
{
    // The shared controller's window can be null; that case reads as no text.
    ToastView *toast = ToastWindowController::shared().window();
    return toast ? toast->text() : QString();
}

void dropText(QWidget *target, const QString &text)
{
    // The mime data lives on the stack until both events have been handled, because each event
    // points to it.
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    // Enter and drop are sent in that order at the widget's centre. A widget must accept the enter
    // before a real drop would reach it, so both acceptances are checked.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

// Registers DesktopKeys with Qt's meta-type system, so it can be a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(DesktopKeys)

// The preview, details, harmonies, My Palette and the colour-input sheet of
// the main window, over fake desktop services.
class TestMainSections : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts follow the settings the test makes: background in RGB, slot 4 in HSL. For
    // #1A2B3C, HSL has max 60 and min 26, lightness 43/255 = 17%, saturation 34/86 = 40%, and hue
    // 60 × (26 − 43)/34 + 240 = 210. An empty expectation is filled in by the test from the logic.
    void clickCopiesWithTheToast_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("copied");

        QTest::newRow("foreground box in HEX") << "foreground box"
                                               << "1A2B3C";
        QTest::newRow("background box in RGB") << "background box"
                                               << "rgb(240, 224, 208)";
        QTest::newRow("details row 1 (HEX) without #") << "details row 1"
                                                       << "1A2B3C";
        QTest::newRow("details row 2 (RGB)") << "details row 2"
                                             << "rgb(26, 43, 60)";
        QTest::newRow("details row 4 (HSL)") << "details row 4"
                                             << "hsl(210, 40%, 17%)";
        QTest::newRow("harmony chip: its six digits") << "tone on tone chip"
                                                      << "";
        QTest::newRow("palette slot 1, three digits read as six") << "palette slot 1"
                                                                  << "AABBCC";
        QTest::newRow("palette slot 2, no colour: the grey") << "palette slot 2"
                                                             << "808080";
    }

    void clickCopiesWithTheToast()
    {
        QFETCH(QString, which);
        QFETCH(QString, copied);
        Window w;
        w.settings.saveBackgroundColorFormat(CopyFormat::rgb);
        w.settings.saveSlotFormat(4, CopyFormat::hsl);
        w.settings.saveMyPaletteColor(0, QStringLiteral("abc"));
        w.settings.saveMyPaletteColor(1, QStringLiteral("hello"));
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"F0E0D0"), false);
        w.window.show();
        QAbstractButton *button = clickable(w, which);
        QVERIFY(button);
        // Harmony colours are derived from the foreground, so the expected text is the first
        // tone-on-tone colour, written without the hash.
        if (copied.isEmpty())
            copied = hexText(w.logic.toneOnToneColors()[0].toHex(), LeadingHash::without);

        // The fake pointer position picks the screen: the toast must land on whichever screen
        // holds this point.
        w.desktop.pointer = QPoint(321, 123);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one clipboard entry: the click copies once, and nothing had been copied before
        // it.
        QCOMPARE(w.desktop.clipboard, QStringList{copied});
        QCOMPARE(toastText(), copied + QStringLiteral(" loaded."));
        QCOMPARE(ToastWindowController::shared().window()->screen(), QGuiApplication::screenAt(w.desktop.pointer));
    }

    void previewBoxesWriteInTheOtherColour()
    {
        Window w;
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"F0E0D0"), false);
        // The display text is normalised, so "ctrl+shift+f" shows as "Ctrl+Shift+F". Only the
        // foreground gets keys, so the background box has no hint.
        w.settings.shortcuts().setCombination(QStringLiteral("foregroundColor"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+shift+f")));
        PreviewBox *foreground = w.window.previewSection()->foregroundBox();
        PreviewBox *background = w.window.previewSection()->backgroundBox();
        QCOMPARE(foreground->hex(), QStringLiteral("#1A2B3C"));
        QCOMPARE(foreground->otherColor(), w.logic.backgroundColor());
        QCOMPARE(background->otherColor(), w.logic.foregroundColor());
        QCOMPARE(foreground->shortcutHint(), QStringLiteral("Ctrl+Shift+F"));
        QCOMPARE(background->shortcutHint(), QString());

        // Read from the drawn pixels: the box's face, and its hex text (the
        // other colour) somewhere across the middle line of the hex.
        w.window.show();
        const QImage face = foreground->grab().toImage();
        // Four pixels down, in the middle of the box, is its face, drawn in its own colour.
        QCOMPARE(face.pixelColor(foreground->width() / 2, 4), QColor(0x1A, 0x2B, 0x3C));
        bool inkFound = false;
        // Scans the left half of row 49 (100 − 16 − 20 − 15), starting at x = 16, for a pixel in
        // exactly the background colour. An antialiased edge alone would not match, so at least
        // one fully inked pixel must be there.
        for (int x = 16; x < face.width() / 2 && !inkFound; ++x)
            inkFound = face.pixelColor(x, 100 - 16 - 20 - 15) == QColor(0xF0, 0xE0, 0xD0);
        QVERIFY(inkFound);
    }

    void swapExchangesTheColoursWithoutTheComplementaryRule()
    {
        Window w;
        // The complementary rule is on, yet after a swap each side holds exactly the other's old
        // colour, and nothing is copied.
        w.settings.saveAutoApplyComplementary(true);
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"F0E0D0"), false);
        w.window.show();
        QTest::mouseClick(w.window.previewSection()->swapButton(), Qt::LeftButton);
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#F0E0D0"));
        QCOMPARE(w.logic.backgroundHex(), QStringLiteral("#1A2B3C"));
        PreviewBox *foreground = w.window.previewSection()->foregroundBox();
        QCOMPARE(foreground->hex(), QStringLiteral("#F0E0D0"));
        QCOMPARE(foreground->ownColor(), *ColorValue::fromHex(u"F0E0D0"));
        QVERIFY(w.desktop.clipboard.isEmpty());
    }

    void detailsFollowTheSlotFormatsAndShortcuts()
    {
        Window w;
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        const QList<ColorDetailRow *> rows = w.window.detailsSection()->rows();
        // Four rows, one per slot: row i shows slot i + 1, so slot 2's format shows in rows[1] and
        // the slot3 keys in rows[2].
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0]->label(), QStringLiteral("HEX"));
        QCOMPARE(rows[0]->value(), QStringLiteral("#1A2B3C"));
        QCOMPARE(rows[0]->shortcutHint(), QString());

        // The format change reaches the existing row objects; the list taken above is not fetched
        // again.
        w.settings.saveSlotFormat(2, CopyFormat::cmyk);
        QCOMPARE(rows[1]->label(), QStringLiteral("CMYK"));
        QCOMPARE(rows[1]->value(), w.logic.foregroundColor().toCMYKString());
        QCOMPARE(rows[1]->copyButton()->accessibleName(), QStringLiteral("Copy CMYK"));
        w.settings.shortcuts().setCombination(QStringLiteral("slot3"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+alt+3")));
        QCOMPARE(rows[2]->shortcutHint(), QStringLiteral("Ctrl+Alt+3"));

        // The values follow the foreground without the rows being rebuilt, each still in its own
        // format.
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"FF0000"), false);
        QCOMPARE(rows[0]->value(), QStringLiteral("#FF0000"));
        QCOMPARE(rows[1]->value(), w.logic.foregroundColor().toCMYKString());
    }

    void chipsShowTheirDigitsUnderThePointer_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("ink");
        // A coloured input gets its hue turned half way round with the same saturation and
        // lightness: #336699 has hue 210, #996633 hue 30. Greys have no hue to turn, so they get
        // black or white by brightness: 0x80 is about 0.5 and gives black, 0x33 is 0.2 and gives
        // white.
        QTest::newRow("coloured: the opposite hue") << "#336699"
                                                    << "#996633";
        QTest::newRow("grey at brightness 0.5: black") << "#808080"
                                                       << "#000000";
        QTest::newRow("grey at brightness 0.2: white") << "#333333"
                                                       << "#FFFFFF";
    }

    void chipsShowTheirDigitsUnderThePointer()
    {
        QFETCH(QString, color);
        QFETCH(QString, ink);
        const ColorValue value = *ColorValue::fromHex(color);
        QCOMPARE(ColorChipView::complementaryColor(value).toHex(), ink);

        // At rest the face shows the shortcut. While the pointer is over the chip it shows the
        // upper-case digits without a hash, and leaving restores the shortcut.
        ColorChipView chip;
        chip.setColor(value);
        chip.setShortcut(QStringLiteral("Ctrl+1"));
        QCOMPARE(chip.faceText(), QStringLiteral("Ctrl+1"));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&chip, &enter);
        QCOMPARE(chip.faceText(), hexText(color, LeadingHash::without).toUpper());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&chip, &leave);
        QCOMPARE(chip.faceText(), QStringLiteral("Ctrl+1"));
    }

    void harmonyRowsFollowTheForeground()
    {
        Window w;
        // Nothing generated before the first foreground update: headers only.
        QVERIFY(w.window.toneOnToneSection()->chips().isEmpty());
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"336699"), false);
        // There is one chip per tone-and-tone colour, in the logic's order, and the accessible
        // names count from 1.
        const QList<ColorChipView *> chips = w.window.toneAndToneSection()->chips();
        QCOMPARE(chips.size(), w.logic.toneAndToneColors().size());
        for (int i = 0; i < chips.size(); ++i)
            QCOMPARE(chips[i]->color(), w.logic.toneAndToneColors()[i]);
        QVERIFY(chips[0]->accessibleName().startsWith(QStringLiteral("Tone and Tone 1")));
    }

    void paletteSlotsDropAndClear_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("stored");
        // Here slot is a zero-based index. A drop trims blanks and line breaks and strips one
        // leading hash; text that is no colour is still stored as it came.
        QTest::newRow("hex with blank and line break") << 2 << " #aabbcc\n"
                                                       << "aabbcc";
        QTest::newRow("text that is no colour") << 0 << "hello"
                                                << "hello";
        QTest::newRow("only one hash removed") << 4 << "##123"
                                               << "#123";
    }

    void paletteSlotsDropAndClear()
    {
        QFETCH(int, slot);
        QFETCH(QString, dropped);
        QFETCH(QString, stored);
        Window w;
        w.window.show();
        PaletteSlot *target = w.window.myPaletteSection()->paletteSlots()[slot];
        // The slot must start empty, so that the drop is what fills it.
        QVERIFY(!target->isFilled());

        dropText(target, dropped);
        QCOMPARE(w.settings.myPalette()[slot].hex, std::optional<QString>(stored));
        QVERIFY(target->isFilled());

        // A right click clears a filled slot at once; on an empty one it
        // does nothing.
        QTest::mouseClick(target->chip(), Qt::RightButton);
        QCOMPARE(w.settings.myPalette()[slot].hex, std::optional<QString>());
        QVERIFY(!target->isFilled());
        // A right click on an empty slot must not open the input sheet that a left click opens.
        QTest::mouseClick(target->emptyButton(), Qt::RightButton);
        QVERIFY(w.window.colorInputSheet() == nullptr);
    }

    void paletteShortcutsShowOnFilledSlots()
    {
        Window w;
        // Index 0 is "myPalette1": shortcut names count from 1, slot indices from 0. The slot is
        // filled first, because the chip's shortcut is checked on a filled slot.
        w.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        w.settings.shortcuts().setCombination(QStringLiteral("myPalette1"),
                                              KeyCombination::fromDisplayText(QStringLiteral("ctrl+1")));
        QCOMPARE(w.window.myPaletteSection()->paletteSlots()[0]->chip()->shortcut(), QStringLiteral("Ctrl+1"));
    }

    void hintsNameTheKeysThatStartTheAction_data()
    {
        QTest::addColumn<DesktopKeys>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownOnceChanged");
        QTest::newRow("grabbed here: the recorded keys") << DesktopKeys::grabbed << "Ctrl+Alt+F"
                                                         << "Ctrl+Alt+G";
        QTest::newRow("kept by the desktop: the keys it reports") << DesktopKeys::keptByDesktop << "Shift+Logo+F"
                                                                  << "Logo+G";
        // The desktop's settings bind the command: recorded keys start nothing.
        QTest::newRow("bound to the command: none") << DesktopKeys::boundToCommand << ""
                                                    << "";
    }

    void hintsNameTheKeysThatStartTheAction()
    {
        QFETCH(DesktopKeys, keys);
        QFETCH(QString, shown);
        QFETCH(QString, shownOnceChanged);
        TempPreferences preferences;
        ShortcutStore store(preferences.store());
        store.setCombination(QStringLiteral("foregroundColor"),
                             KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+F")));
        // The store records Ctrl+Alt+F while the fake desktop reports Shift+Logo+F for the same
        // action, so the text shown tells which source the hints used. For boundToCommand both
        // flags stay false.
        FakeDesktopServices desktop({{QStringLiteral("foregroundColor"), QStringLiteral("Shift+Logo+F")}});
        desktop.grabsKeys = keys == DesktopKeys::grabbed;
        desktop.desktopKeepsShortcuts = keys == DesktopKeys::keptByDesktop;
        ShortcutHints hints(store, desktop);
        QSignalSpy changed(&hints, &ShortcutHints::changed);
        QCOMPARE(hints.text(ShortcutType::foregroundColor), shown);
        // No keys are recorded or reported for the background colour, so its hint is empty in
        // every mode.
        QCOMPARE(hints.text(ShortcutType::backgroundColor), QString());
        QCOMPARE(hints.reportedByDesktop(), keys == DesktopKeys::keptByDesktop);

        // A change where the keys are set is announced; one elsewhere shows nothing new.
        store.setCombination(QStringLiteral("foregroundColor"),
                             KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+G")));
        // Both sources change. In each owning mode only one of the two changes is the one shown,
        // so the signal fires once, and it never fires when no keys are shown.
        desktop.desktopTriggers.update({{QStringLiteral("foregroundColor"), QStringLiteral("Logo+G")}});
        QCOMPARE(hints.text(ShortcutType::foregroundColor), shownOnceChanged);
        QCOMPARE(changed.size(), keys == DesktopKeys::boundToCommand ? 0 : 1);
    }

    void hintsShowTheKeysTheDesktopReports_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::newRow("foreground box") << "foreground box"
                                        << "foregroundColor";
        QTest::newRow("background box") << "background box"
                                        << "backgroundColor";
        // shortcutHint has no case for "pick button"; it reaches the Pick button's tool tip as the
        // fallback, which shows the foreground shortcut.
        QTest::newRow("pick button") << "pick button"
                                     << "foregroundColor";
        QTest::newRow("details row 3") << "details row 3"
                                       << "slot3";
        // Slot 2 is index 1, which the test fills so that the chip shows its shortcut.
        QTest::newRow("palette slot 2") << "palette slot 2"
                                        << "myPalette2";
    }

    void hintsShowTheKeysTheDesktopReports()
    {
        QFETCH(QString, which);
        QFETCH(QString, name);
        // The desktop took other keys than those recorded, as the Shortcuts tab shows.
        Window w({{name, QStringLiteral("Shift+Logo+K")}});
        w.settings.saveMyPaletteColor(1, QStringLiteral("FF0000"));
        // Every action also gets recorded keys, so a hint of Shift+Logo+K proves that the
        // desktop's report wins over the recording.
        for (const QString &each : ShortcutTypes::all())
            w.settings.shortcuts().setCombination(each,
                                                  KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+F12")));
        QCOMPARE(shortcutHint(w, which), QStringLiteral("Shift+Logo+K"));

        // The user changes them in the desktop's settings, then takes them away.
        w.desktop.desktopTriggers.update({{name, QStringLiteral("Ctrl+Alt+K")}});
        QCOMPARE(shortcutHint(w, which), QStringLiteral("Ctrl+Alt+K"));
        // With no report left the hint is empty, even though Ctrl+Alt+F12 is still recorded.
        w.desktop.desktopTriggers.replace({});
        QCOMPARE(shortcutHint(w, which), QString());
    }

    void inputSheetOpensForItsTarget_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("startText");
        // A pencil starts from the colour it edits, without the hash: the foreground set in the
        // test, or the background as the fixture leaves it. An empty palette slot starts blank.
        QTest::newRow("foreground pencil") << "foreground"
                                           << "Set Foreground Color"
                                           << "1A2B3C";
        QTest::newRow("background pencil") << "background"
                                           << "Set Background Color"
                                           << "000000";
        QTest::newRow("empty palette slot") << "slot"
                                            << "Add Color to Palette"
                                            << "";
    }

    void inputSheetOpensForItsTarget()
    {
        QFETCH(QString, opener);
        QFETCH(QString, title);
        QFETCH(QString, startText);
        Window w;
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        w.window.show();
        // Each opener clicks its own button; the palette case uses slot index 3, which is empty
        // because the test fills no slot.
        if (opener == QLatin1String("foreground"))
            QTest::mouseClick(w.window.previewSection()->foregroundBox()->editButton(), Qt::LeftButton);
        else if (opener == QLatin1String("background"))
            QTest::mouseClick(w.window.previewSection()->backgroundBox()->editButton(), Qt::LeftButton);
        else
            QTest::mouseClick(w.window.myPaletteSection()->paletteSlots()[3]->emptyButton(), Qt::LeftButton);
        ColorInputSheet *sheet = w.window.colorInputSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), title);
        QCOMPARE(sheet->inputHex(), startText);
        // Opening the sheet copies nothing.
        QVERIFY(w.desktop.clipboard.isEmpty());
    }

    void inputFieldKeepsSixHexDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The field keeps hex digits only, upper-cased and capped at six: "#a1b2c3d4" loses the
        // hash, keeps a1b2c3 and shows A1B2C3, and "1g2h3" keeps 123.
        QTest::newRow("hash and too many digits") << "#a1b2c3d4"
                                                  << "A1B2C3";
        QTest::newRow("no hex digit") << "xyz"
                                      << "";
        QTest::newRow("mixed") << "1g2h3"
                               << "123";
    }

    void inputFieldKeepsSixHexDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window w;
        w.window.show();
        // Opens the sheet directly for palette index 0 with an empty start, without going through
        // a button.
        w.window.showColorInput(InputTarget::palette(0), QString());
        ColorInputSheet *sheet = w.window.colorInputSheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->field(), typed);
        QCOMPARE(sheet->inputHex(), kept);
    }

    void inputSheetSavesAndCancels()
    {
        Window w;
        w.window.show();
        w.window.showColorInput(InputTarget::palette(2), QString());
        ColorInputSheet *sheet = w.window.colorInputSheet();
        QVERIFY(sheet);
        // An empty field keeps the sheet open.
        QTest::keyClick(sheet->field(), Qt::Key_Return);
        QVERIFY(w.window.colorInputSheet());
        // Two digits are accepted as they are: the palette stores "12" and the sheet closes.
        QTest::keyClicks(sheet->field(), QStringLiteral("12"));
        QTest::keyClick(sheet->field(), Qt::Key_Return);
        QCOMPARE(w.settings.myPalette()[2].hex, std::optional<QString>(QStringLiteral("12")));
        QVERIFY(!w.window.colorInputSheet());

        // Cancel must leave the foreground at the fixture's value.
        w.window.showColorInput(InputTarget::foreground(), QStringLiteral("ABCDEF"));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!w.window.colorInputSheet());
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("FFFFFF"));

        w.window.showColorInput(InputTarget::foreground(), QStringLiteral("ABC"));
        // Saving three digits doubles each one: ABC becomes #AABBCC.
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#AABBCC"));
    }

    void libraryButtonAsksForTheLibraryWindow()
    {
        Window w;
        QPushButton *library = w.window.myPaletteSection()->libraryButton();
        QCOMPARE(library->text(), QStringLiteral("Library"));
        QCOMPARE(library->toolTip(), QStringLiteral("Open Palette Library"));
        // The test checks only the signal: exactly one libraryRequested per click.
        QSignalSpy asked(&w.window, &MainWindow::libraryRequested);
        QTest::mouseClick(library, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
    }
};

QTEST_MAIN(TestMainSections)
#include "tst_mainsections.moc"
