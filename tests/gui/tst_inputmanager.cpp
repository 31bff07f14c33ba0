/*
 * Tests the input manager and screen pick over a fake desktop. Each Fixture builds settings and
 * history on temporary preferences, wires ScreenPick and InputManager to them, and calls
 * setupMonitors to register the shortcut handlers. Tests either trigger the fake desktop's
 * shortcuts or call handleAction directly, then complete or fail the fake sampler that the pick
 * opened. They then read the logic's colours, the history, the fake clipboard, the shared toast
 * and the failure notice. Some results land through queued steps, so those checks use QTRY_ or
 * processEvents. The fake's waylandLimits and shortcutCopiesReachClipboard flags switch between
 * desktop behaviours.
 */
#include "picking/colorpickerlogic.h"
#include "picking/gui/inputmanager.h"
#include "picking/gui/pickfailurenotice.h"
#include "picking/gui/screenpick.h"
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "picking/historymanager.h"
#include "settings/settingsmanager.h"
#include "support/fakedesktop.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

// Returns an empty string when no toast window exists.
QString toastText()
{
    ToastView *toast = ToastWindowController::shared().window();
    return toast ? toast->text() : QString();
}

// The shared objects over fresh preferences, with the handlers registered.
struct Fixture {
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    // History shares the same store as the settings.
    HistoryManager history{preferences.store()};
    ColorPickerLogic logic;
    FakeDesktopServices desktop;
    // Declared before the input manager, which takes it, so it is built first and destroyed last.
    ScreenPick screenPick{logic, history, settings, desktop};
    InputManager input{logic, settings, desktop, screenPick};

    // `waylandLimits`: a desktop that stacks the windows itself.
    explicit Fixture(bool waylandLimits = false)
    {
        // Set before setupMonitors, because registration depends on it: with Wayland limits,
        // alwaysOnTop is left out.
        desktop.waylandLimits = waylandLimits;
        logic.setSettings(&settings);
        // Registers the handlers on the fake desktop's shortcuts object.
        input.setupMonitors();
    }
};

} // namespace

// The shortcut actions over a fake desktop: picks, copies and the on-top switch.
class TestInputManager : public QObject
{
    Q_OBJECT

private slots:
    void registersTheTwelveHandlersInOrder()
    {
        Fixture f;
        QVERIFY(f.desktop.shortcuts);
        const QStringList expected{
            QStringLiteral("slot1"),       QStringLiteral("slot2"),           QStringLiteral("slot3"),
            QStringLiteral("slot4"),       QStringLiteral("foregroundColor"), QStringLiteral("backgroundColor"),
            QStringLiteral("alwaysOnTop"), QStringLiteral("myPalette1"),      QStringLiteral("myPalette2"),
            QStringLiteral("myPalette3"),  QStringLiteral("myPalette4"),      QStringLiteral("myPalette5")};
        QCOMPARE(f.desktop.shortcuts->registrationOrder(), expected);
        // A second setup must reuse the existing shortcuts object, so the created count stays at
        // 1.
        f.input.setupMonitors();
        QCOMPARE(f.desktop.shortcutObjectsCreated, 1);

        // Where the desktop stacks the windows, its shortcut list gets no
        // Always on Top that could do nothing.
        Fixture wayland(true);
        QStringList withoutOnTop = expected;
        withoutOnTop.removeOne(QStringLiteral("alwaysOnTop"));
        QCOMPARE(wayland.desktop.shortcuts->registrationOrder(), withoutOnTop);
    }

    void pickGoesToStateHistoryClipboardAndToast_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("autoCopy");
        QTest::addColumn<bool>("complementary");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QStringList>("clipboard");

        // The clipboard gets the hex without its hash.
        const QStringList copied{QStringLiteral("1A2B3C")};
        // A foreground pick leaves the start-up background #000000 untouched.
        QTest::newRow("foreground, auto-copy on") << "foregroundColor" << true << false << "#1A2B3C"
                                                  << "#000000" << copied;
        QTest::newRow("foreground, auto-copy off") << "foregroundColor" << false << false << "#1A2B3C"
                                                   << "#000000" << QStringList();
        // A background pick leaves the foreground at its start-up #FFFFFF.
        QTest::newRow("background, auto-copy on") << "backgroundColor" << true << false << "#FFFFFF"
                                                  << "#1A2B3C" << copied;
        // The complement replaces the foreground; the toast still names the background.
        QTest::newRow("background with complement") << "backgroundColor" << false << true << "#E5D4C3"
                                                    << "#1A2B3C" << QStringList();
    }

    void pickGoesToStateHistoryClipboardAndToast()
    {
        QFETCH(QString, shortcut);
        QFETCH(bool, autoCopy);
        QFETCH(bool, complementary);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(QStringList, clipboard);

        Fixture f;
        f.settings.setAutoCopyHex(autoCopy);
        f.settings.saveAutoApplyComplementary(complementary);
        f.desktop.pointer = QPoint(40, 50);
        // trigger returns true only when a handler is registered under that name.
        QVERIFY(f.desktop.shortcuts->trigger(shortcut));
        QVERIFY(f.screenPick.isSampling());
        // openSampler returns the pending sampler, which the test completes with a colour.
        f.desktop.openSampler()->complete(ColorValue::fromHex(u"#1A2B3C"));

        // QTRY because the pick's last step is queued. The newest history entry is at index 0.
        QTRY_COMPARE(f.history.history().value(0).hex, QStringLiteral("#1A2B3C"));
        QCOMPARE(f.logic.foregroundColor().toHex(), foreground);
        QCOMPARE(f.logic.backgroundColor().toHex(), background);
        QCOMPARE(f.desktop.clipboard, clipboard);
        // The toast names the picked colour with its hash, even when a complement was also
        // applied.
        QCOMPARE(toastText(), QStringLiteral("#1A2B3C loaded."));
        QVERIFY(!f.screenPick.isSampling());
    }

    void oneSamplerAtATime()
    {
        Fixture f;
        f.desktop.shortcuts->trigger(QStringLiteral("foregroundColor"));
        f.desktop.shortcuts->trigger(QStringLiteral("foregroundColor"));
        f.desktop.shortcuts->trigger(QStringLiteral("backgroundColor"));
        // Repeated triggers while one sampler is open, even for the other target, open no new
        // sampler.
        QCOMPARE(f.desktop.samplers.size(), 1);

        // Completing with nullopt is a cancel; it ends sampling, so the next trigger opens a
        // second sampler.
        f.desktop.openSampler()->complete(std::nullopt);
        QVERIFY(!f.screenPick.isSampling());
        f.desktop.shortcuts->trigger(QStringLiteral("backgroundColor"));
        QCOMPARE(f.desktop.samplers.size(), 2);
    }

    void cancelChangesNothing()
    {
        Fixture f;
        f.settings.setAutoCopyHex(true);
        // A known toast is shown so the test can check that a cancel shows no new one.
        ToastWindowController::shared().show(QStringLiteral("before"), {});
        f.screenPick.pickColor(PickerTarget::foreground);
        f.desktop.openSampler()->complete(std::nullopt);
        QCoreApplication::processEvents();

        // The foreground stays at its start-up white.
        QCOMPARE(f.logic.foregroundHex(), QStringLiteral("FFFFFF"));
        QVERIFY(f.history.history().isEmpty());
        QVERIFY(f.desktop.clipboard.isEmpty());
        QCOMPARE(toastText(), QStringLiteral("before loaded."));
        // The user's own cancel needs no word either.
        QVERIFY(!f.screenPick.failureNotice().message());
    }

    // A pick the desktop failed says why in one message, which a second
    // failure updates instead of stacking another on it.
    void failedPickIsExplained()
    {
        Fixture f;
        // Counts the visible message boxes among top-level widgets; each match adds 1 because the
        // bool converts to an int.
        const auto openMessages = [] {
            int count = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                count += qobject_cast<QMessageBox *>(widget) && widget->isVisible();
            return count;
        };
        f.screenPick.pickColor(PickerTarget::foreground);
        // The reason contains markup, which must be shown literally.
        f.desktop.openSampler()->fail(QStringLiteral("The portal <b>left</b>. Install a back end."));
        QMessageBox *message = f.screenPick.failureNotice().message();
        QVERIFY(message);
        QCOMPARE(message->informativeText(), QStringLiteral("The portal <b>left</b>. Install a back end."));
        // Plain-text format keeps "<b>" as visible characters instead of bold.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QVERIFY(!f.screenPick.isSampling());
        QVERIFY(f.history.history().isEmpty());

        f.screenPick.pickColor(PickerTarget::background);
        f.desktop.openSampler()->fail(QStringLiteral("Another cause."));
        // The second failure reuses the same box and only replaces its reason, so one box stays
        // open.
        QCOMPARE(f.screenPick.failureNotice().message(), message);
        QCOMPARE(message->informativeText(), QStringLiteral("Another cause."));
        QCOMPARE(openMessages(), 1);

        message->close();
        // QTRY because the notice drops its box only after the close is processed.
        QTRY_VERIFY(!f.screenPick.failureNotice().message());
        QCOMPARE(openMessages(), 0);
    }

    void completionAfterThePickIsGoneIsHarmless()
    {
        // Built by hand so the pick alone can be destroyed while everything it uses stays alive.
        TempPreferences preferences;
        SettingsManager settings(preferences.store());
        HistoryManager history(preferences.store());
        ColorPickerLogic logic;
        FakeDesktopServices desktop;
        auto screenPick = std::make_unique<ScreenPick>(logic, history, settings, desktop);
        screenPick->pickColor(PickerTarget::foreground);
        // The pick's last step is queued; the pick goes before it runs.
        desktop.openSampler()->complete(ColorValue::black());
        // The pick is destroyed before its queued step runs; processEvents then runs that step,
        // and an empty history shows it recorded nothing.
        screenPick.reset();
        QCoreApplication::processEvents();
        QVERIFY(history.history().isEmpty());
    }

    void slotShortcutsCopyTheForeground_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<CopyFormat>("format");
        QTest::addColumn<QString>("copied");

        QTest::newRow("hex without #") << "slot1" << CopyFormat::hex << "1A2B3C";
        // 0x1A, 0x2B and 0x3C are 26, 43 and 60.
        QTest::newRow("rgb") << "slot2" << CopyFormat::rgb << "rgb(26, 43, 60)";
        // The expected text comes from ColorValue's own HSL format, so the test checks routing to
        // the format, not the formatting itself.
        QTest::newRow("hsl") << "slot3" << CopyFormat::hsl << ColorValue::fromHexOrBlack(u"1A2B3C").toHSLString();
        QTest::newRow("opengl") << "slot4" << CopyFormat::opengl
                                << ColorValue::fromHexOrBlack(u"1A2B3C").toOpenGLString();
    }

    void slotShortcutsCopyTheForeground()
    {
        QFETCH(QString, shortcut);
        QFETCH(CopyFormat, format);
        QFETCH(QString, copied);

        Fixture f;
        // The slot number is the name's last character: "slot3" gives 3.
        f.settings.saveSlotFormat(shortcut.right(1).toInt(), format);
        f.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), true);
        QVERIFY(f.desktop.shortcuts->trigger(shortcut));
        QCOMPARE(f.desktop.clipboard, QStringList{copied});
        QCOMPARE(toastText(), copied + QStringLiteral(" loaded."));
        // Slot copies add nothing to the history.
        QVERIFY(f.history.history().isEmpty());
    }

    void paletteShortcutsCopyTheStoredHex_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QStringList>("clipboard");
        QTest::addColumn<QString>("toast");

        // A palette shortcut copies the text as stored, hash included, while the toast shows it
        // without the hash.
        QTest::newRow("stored with #") << "myPalette1" << QStringList{"#AABBCC"} << "AABBCC loaded.";
        // A short stored text like "12" is copied as it is.
        QTest::newRow("stored without #") << "myPalette2" << QStringList{"12"} << "12 loaded.";
        // myPalette3 (index 2) is never saved and myPalette4 (index 3) is saved empty; neither
        // copies anything or shows a toast.
        QTest::newRow("empty slot") << "myPalette3" << QStringList() << "";
        QTest::newRow("empty text") << "myPalette4" << QStringList() << "";
    }

    void paletteShortcutsCopyTheStoredHex()
    {
        QFETCH(QString, shortcut);
        QFETCH(QStringList, clipboard);
        QFETCH(QString, toast);

        Fixture f;
        // Shows and closes the toast so no toast window exists; toastText then returns an empty
        // string for the rows that expect no toast.
        ToastWindowController::shared().show(QString(), {});
        ToastWindowController::shared().window()->close();
        // QTRY because the window goes away only after the close is processed.
        QTRY_VERIFY(!ToastWindowController::shared().window());

        f.settings.saveMyPaletteColor(0, QStringLiteral("#AABBCC"));
        f.settings.saveMyPaletteColor(1, QStringLiteral("12"));
        f.settings.saveMyPaletteColor(3, QString());
        QVERIFY(f.desktop.shortcuts->trigger(shortcut));
        QCOMPARE(f.desktop.clipboard, clipboard);
        QCOMPARE(toastText(), toast);
    }

    void refusedCopiesSaySoInsteadOfClaimingSuccess_data()
    {
        QTest::addColumn<QString>("shortcut");
        // One row for each copy-slot name and each palette name.
        for (const QStringList &names : {ShortcutTypes::copySlots(), ShortcutTypes::myPalettes()}) {
            for (const QString &name : names)
                QTest::newRow(qPrintable(name)) << name;
        }
    }

    void refusedCopiesSaySoInsteadOfClaimingSuccess()
    {
        QFETCH(QString, shortcut);
        Fixture f;
        // All five palette entries are filled so every myPalette shortcut has something to copy.
        for (int index = 0; index < 5; ++index)
            f.settings.saveMyPaletteColor(index, QStringLiteral("#AABBCC"));
        f.logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), true);
        // The fake desktop refuses copies that come from shortcuts.
        f.desktop.shortcutCopiesReachClipboard = false;
        QVERIFY(f.desktop.shortcuts->trigger(shortcut));
        QVERIFY(f.desktop.clipboard.isEmpty());
        ToastView *toast = ToastWindowController::shared().window();
        QVERIFY(toast);
        QCOMPARE(toast->text(), QStringLiteral("Not copied: bring Tintora's window to the front first"));
        // Not a colour that was copied: no dot for one.
        QVERIFY(toast->hexCode().isEmpty());

        // The same copy with the desktop letting it through.
        f.desktop.shortcutCopiesReachClipboard = true;
        // The same action through handleAction, now allowed, copies exactly one entry and shows
        // the usual " loaded." toast.
        QVERIFY(f.input.handleAction(shortcut));
        QCOMPARE(f.desktop.clipboard.size(), 1);
        QVERIFY(ToastWindowController::shared().window()->text().endsWith(QStringLiteral(" loaded.")));
    }

    // The pick by shortcut lands; the copy after it the desktop refused says
    // so rather than showing the colour as copied.
    void refusedAutoCopyAfterAPickSaysSo()
    {
        Fixture f;
        f.settings.setAutoCopyHex(true);
        f.desktop.shortcutCopiesReachClipboard = false;
        QVERIFY(f.desktop.shortcuts->trigger(QStringLiteral("foregroundColor")));
        f.desktop.openSampler()->complete(ColorValue::fromHex(u"#1A2B3C"));

        // The pick itself lands even though the copy after it was refused.
        QTRY_COMPARE(f.logic.foregroundColor().toHex(), QStringLiteral("#1A2B3C"));
        QCOMPARE(f.history.history().value(0).hex, QStringLiteral("#1A2B3C"));
        QVERIFY(f.desktop.clipboard.isEmpty());
        QCOMPARE(ToastWindowController::shared().window()->text(),
                 QStringLiteral("Not copied: bring Tintora's window to the front first"));
    }

    void paletteShortcutBeyondAShortPaletteDoesNothing()
    {
        TempPreferences preferences;
        preferences.store().setBytes(SettingsManager::myPaletteKey,
                                     Palettes::encode(QList<MyPaletteColor>{{1, QStringLiteral("ABCDEF")}}));
        SettingsManager settings(preferences.store());
        QCOMPARE(settings.myPalette().size(), 1);
        HistoryManager history(preferences.store());
        ColorPickerLogic logic;
        FakeDesktopServices desktop;
        ScreenPick screenPick(logic, history, settings, desktop);
        InputManager input(logic, settings, desktop, screenPick);
        input.setupMonitors();
        // myPalette5 points past the single stored entry and copies nothing.
        desktop.shortcuts->trigger(QStringLiteral("myPalette5"));
        QVERIFY(desktop.clipboard.isEmpty());
        // myPalette1 maps to the first, and only, entry.
        desktop.shortcuts->trigger(QStringLiteral("myPalette1"));
        QCOMPARE(desktop.clipboard, QStringList{QStringLiteral("ABCDEF")});
    }

    void alwaysOnTopFlipsTheStoredSetting()
    {
        Fixture f;
        // The setting starts false, and each call flips it: true, false, true. The reopened store
        // shows every flip was saved.
        for (bool expected : {true, false, true}) {
            QVERIFY(f.input.handleAction(QStringLiteral("alwaysOnTop")));
            QCOMPARE(f.settings.isAlwaysOnTop(), expected);
            QCOMPARE(f.preferences.reopened()->boolean(SettingsManager::onTopKey), expected);
        }
    }

    // Where the compositor stacks the windows, the command (a key bound to
    // `tintora --action alwaysOnTop`) leaves the stored choice (an X11
    // session's, synced) as it is, and says why.
    void alwaysOnTopLeavesTheStoredChoiceWhereTheDesktopDecides()
    {
        // The Wayland fixture registers no alwaysOnTop shortcut, so the action is reached through
        // handleAction.
        Fixture f(true);
        f.settings.setIsAlwaysOnTop(true);
        QVERIFY(f.input.handleAction(QStringLiteral("alwaysOnTop")));
        // The stored true is left as it was, and a toast explains why.
        QVERIFY(f.settings.isAlwaysOnTop());
        QCOMPARE(toastText(), QStringLiteral("This desktop decides window stacking"));
    }

    void unknownActionNameIsRefused()
    {
        Fixture f;
        // Names are matched exactly: "Foregroundcolor" differs from "foregroundColor" only in case
        // and is refused, as is an empty name; neither opens a sampler.
        QVERIFY(!f.input.handleAction(QStringLiteral("Foregroundcolor")));
        QVERIFY(!f.input.handleAction(QString()));
        QVERIFY(f.desktop.samplers.isEmpty());
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestInputManager)
#include "tst_inputmanager.moc"
