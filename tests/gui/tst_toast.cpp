/*
 * Tests the shared ToastWindowController and its ToastView. The covered behaviour includes the
 * toast's text and colour dot and notices without a dot. It also covers placement at the bottom
 * centre of the screen's available area, or inside the window that holds the keyboard, and the
 * flags that keep the toast from taking focus or input. Finally, it covers the fade animation, the
 * masked opaque fallback, and handing toasts to a notifier when no window has focus. The
 * controller is one shared instance across all tests, so tests that set a notifier or turn fading
 * off put them back before finishing. window() and animation() expose the current toast and its
 * steps. When the steps end, window() reports none at once, while the widget itself is destroyed
 * later, hence the QTRY_VERIFY waits.
 */
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "support/plaintext.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

// The copy toast: its text, where it appears, that it never takes focus or
// clicks, and that a new toast replaces the old one with all its pending steps.
class TestToast : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextWithLoaded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dot");

        // The dot takes the lower-case name of the parsed colour.
        QTest::newRow("hex") << "#1A2B3C"
                             << "#1A2B3C loaded."
                             << "#1a2b3c";
        // Six hex digits without a leading # are still read as a colour.
        QTest::newRow("hex without #") << "AABBCC"
                                       << "AABBCC loaded."
                                       << "#aabbcc";
        // Text that does not parse as hex still shows, with a black dot.
        QTest::newRow("not hex gives a black dot") << "rgb(26, 43, 60)"
                                                   << "rgb(26, 43, 60) loaded."
                                                   << "#000000";
    }

    void showsTheTextWithLoaded()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, dot);

        // The point is where the copy happened; placement is checked on its own in another test.
        ToastWindowController::shared().show(text, QPoint(10, 10));
        ToastView *toast = ToastWindowController::shared().window();
        QVERIFY(toast);
        QCOMPARE(toast->text(), shown);
        QStringList labelTexts;
        bool dotFound = false;
        for (QLabel *label : toast->findChildren<QLabel *>()) {
            labelTexts << label->text();
            // Any label may carry the dot; it is recognised by its style sheet naming the expected
            // colour.
            dotFound = dotFound || label->styleSheet().contains(dot);
        }
        QVERIFY(labelTexts.contains(shown));
        QVERIFY2(dotFound, qPrintable(dot));
    }

    // A notice (a copy the desktop refused) in the same pill and place: its
    // words alone, no " loaded." and no colour dot.
    void noticeShowsItsWordsAlone()
    {
        const QString message = QStringLiteral("Not copied: bring Tintora's window to the front first");
        QScreen *screen = QGuiApplication::primaryScreen();
        // The screen centre is passed as the point, yet the pill is expected centred on the
        // available area.
        ToastWindowController::shared().showNotice(message, screen->geometry().center());
        ToastView *toast = ToastWindowController::shared().window();
        QVERIFY(toast);
        QCOMPARE(toast->text(), message);
        QCOMPARE(toast->windowTitle(), message);
        const QList<QLabel *> labels = toast->findChildren<QLabel *>();
        // A single label means there is no separate dot label beside the words.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), message);
        const QRect pill = toast->pillGeometry().translated(toast->pos());
        QCOMPARE(pill.center().x(), screen->availableGeometry().center().x());
        // The folder comes from a compile-time define; mkpath creates it if absent so the grabbed
        // image can be written.
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(toast->grab().save(folder + QStringLiteral("/toast-notice.png")));
    }

    void showsMarkupAsItsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        // Each lookalike string becomes its own row, named after the text itself.
        for (const QString &text : markupLookalikes())
            QTest::newRow(qPrintable(text)) << text;
    }

    // A palette slot keeps whatever text was dropped on it, and copying it
    // shows that text.
    void showsMarkupAsItsCharacters()
    {
        QFETCH(QString, text);
        ToastWindowController::shared().show(text, QPoint(10, 10));
        ToastView *toast = ToastWindowController::shared().window();
        QVERIFY(toast);
        // An empty list means the words appear as typed characters; any entries returned are
        // printed one per line on failure.
        const QStringList wrong = markupShownAsMarkup(toast, text + QStringLiteral(" loaded."));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void withoutCompositingItIsCutToThePill()
    {
        // Transparent pixels would show black: opaque, no shadow margin, and
        // a window shape that leaves out the pill's rounded corners.
        ToastView opaque(QStringLiteral("#1A2B3C"), false);
        opaque.show();
        QVERIFY(!opaque.testAttribute(Qt::WA_TranslucentBackground));
        // Without translucency the pill fills the whole widget, so there is no margin for a
        // shadow.
        QCOMPARE(opaque.pillGeometry(), opaque.rect());
        QVERIFY(!opaque.mask().isEmpty());
        // The top-left corner lies outside the rounded pill and must be masked away.
        QVERIFY(!opaque.mask().contains(QPoint(0, 0)));
        QVERIFY(opaque.mask().contains(opaque.rect().center()));

        ToastView translucent(QStringLiteral("#1A2B3C"), true);
        QVERIFY(translucent.testAttribute(Qt::WA_TranslucentBackground));
        // With translucency, the rounded corners come from transparent pixels, so no mask is set.
        QVERIFY(translucent.mask().isEmpty());
    }

    void sitsAtTheBottomCentreWithoutFocusOrClicks()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        ToastWindowController::shared().show(QStringLiteral("#1A2B3C"), screen->geometry().center());
        ToastView *toast = ToastWindowController::shared().window();
        QVERIFY(toast);
        QVERIFY(toast->isVisible());

        const QRect area = screen->availableGeometry();
        const QRect pill = toast->pillGeometry().translated(toast->pos());
        QCOMPARE(pill.center().x(), area.center().x());
        // QRect::bottom() is the last row, so adding one gives the edge. For an area ending at row
        // 1079 and an offset of 40, the pill's last row is 1039.
        QCOMPARE(pill.bottom() + 1, area.bottom() + 1 - ToastWindowController::bottomOffset);

        const Qt::WindowFlags flags = toast->windowFlags();
        // These flags keep the toast frameless, above other windows, out of the taskbar as a tool
        // window, and unable to take focus or clicks.
        for (Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowDoesNotAcceptFocus,
                                    Qt::WindowTransparentForInput, Qt::WindowStaysOnTopHint})
            QVERIFY(flags.testFlag(flag));
        QVERIFY(toast->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(toast->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!toast->isActiveWindow());
    }

    void fadesInHoldsAndFadesOutThenCloses()
    {
        ToastWindowController::shared().show(QStringLiteral("#1A2B3C"), {});
        // A QPointer lets the test see the widget destroyed once the steps finish.
        QPointer<ToastView> toast = ToastWindowController::shared().window();
        QAbstractAnimation *steps = ToastWindowController::shared().animation();
        QVERIFY(steps);
        QCOMPARE(steps->totalDuration(),
                 ToastWindowController::fadeInMs + ToastWindowController::holdMs + ToastWindowController::fadeOutMs);
        // The fade-in starts from fully transparent.
        QCOMPARE(toast->windowOpacity(), 0.0);

        // A point past the fade-in, which the test expects to fall within the hold at full
        // opacity.
        steps->setCurrentTime(ToastWindowController::fadeInMs + 1000);
        QCOMPARE(toast->windowOpacity(), 1.0);
        // Jumping to the end completes the cycle. The controller drops its toast at once, and the
        // widget is deleted afterwards.
        steps->setCurrentTime(steps->totalDuration());
        QVERIFY(!ToastWindowController::shared().window());
        QTRY_VERIFY(!toast);
    }

    // Where a window may not set its opacity (Wayland: each try is ignored
    // with a warning line, one per animation frame), the toast shows as long
    // without fading.
    void withoutWindowOpacityItShowsAsLongUnfaded()
    {
        // This is a setting of the shared controller, so it is turned back on at the end for the
        // tests that follow.
        ToastWindowController::shared().setFadesWindows(false);
        ToastWindowController::shared().show(QStringLiteral("#1A2B3C"), {});
        QPointer<ToastView> toast = ToastWindowController::shared().window();
        QAbstractAnimation *steps = ToastWindowController::shared().animation();
        // The timing is unchanged; only the opacity steps are left out.
        QCOMPARE(steps->totalDuration(),
                 ToastWindowController::fadeInMs + ToastWindowController::holdMs + ToastWindowController::fadeOutMs);
        // The samples cover the first instant, the middle of what would be the fade-in, and the
        // last millisecond.
        for (int at : {0, ToastWindowController::fadeInMs / 2, steps->totalDuration() - 1}) {
            steps->setCurrentTime(at);
            QCOMPARE(toast->windowOpacity(), 1.0);
        }
        steps->setCurrentTime(steps->totalDuration());
        QVERIFY(!ToastWindowController::shared().window());
        ToastWindowController::shared().setFadesWindows(true);
    }

    // Where the desktop places every new window and may give it the keyboard
    // (Wayland), a toast window would land anywhere and take the keyboard
    // from the program the user types in: with no Tintora window holding the
    // keyboard, the desktop's notifications carry the toast instead.
    void withoutAWindowWithTheKeyboardTheDesktopNotifies()
    {
        QList<QPair<QString, QColor>> notified;
        // The callback captures a local list by reference, so it is cleared below before the list
        // goes out of scope.
        ToastWindowController::shared().setNotifier(
            [&notified](const QString &text, const QColor &dot) { notified << qMakePair(text, dot); });
        // This test depends on no window holding the keyboard at this point.
        QVERIFY(!QGuiApplication::focusWindow());

        ToastWindowController::shared().show(QStringLiteral("#1A2B3C"), {});
        // When the notifier takes a toast, no toast window is created at all.
        QVERIFY(!ToastWindowController::shared().window());
        const QString notice = QStringLiteral("Not copied: bring Tintora's window to the front first");
        ToastWindowController::shared().showNotice(notice, {});
        QVERIFY(!ToastWindowController::shared().window());
        ToastWindowController::shared().setNotifier({});

        QCOMPARE(notified.size(), 2);
        QCOMPARE(notified[0].first, QStringLiteral("#1A2B3C loaded."));
        // The notifier receives the parsed colour as a QColor rather than its name.
        QCOMPARE(notified[0].second, QColor(0x1A, 0x2B, 0x3C));
        QCOMPARE(notified[1].first, notice);
        // A notice has no dot and passes an invalid colour.
        QVERIFY(!notified[1].second.isValid());
    }

    // ...and while one has it, the toast is a popup inside that window's
    // bottom edge: it neither takes the keyboard nor needs a place of its own.
    void insideTheWindowWithTheKeyboard()
    {
        int notified = 0;
        ToastWindowController::shared().setNotifier([&notified](const QString &, const QColor &) { ++notified; });
        QWidget host;
        host.resize(420, 300);
        host.show();
        host.activateWindow();
        // Waits until the host really holds the keyboard, since the controller decides by the
        // focus window.
        QVERIFY(QTest::qWaitForWindowActive(&host));

        ToastWindowController::shared().show(QStringLiteral("#1A2B3C"), {});
        ToastView *toast = ToastWindowController::shared().window();
        // Cleared at once so the callback cannot outlive the counter it captures.
        ToastWindowController::shared().setNotifier({});
        QCOMPARE(notified, 0);
        QVERIFY(toast && toast->isVisible());
        // A tooltip-type window tied to the host is placed relative to it rather than by the
        // desktop.
        QCOMPARE(toast->windowType(), Qt::ToolTip);
        QCOMPARE(toast->windowHandle()->transientParent(), host.windowHandle());
        QVERIFY(toast->windowFlags().testFlag(Qt::WindowTransparentForInput));
        const QRect frame = host.windowHandle()->geometry();
        const QRect pill = toast->pillGeometry().translated(toast->pos());
        // A one-pixel tolerance allows for halving an odd width.
        QVERIFY2(qAbs(pill.center().x() - frame.center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(pill.center().x()).arg(frame.center().x())));
        QCOMPARE(pill.bottom() + 1, frame.bottom() + 1 - ToastWindowController::insideOffset);
        // Showing the toast leaves the keyboard with the host.
        QCOMPARE(QGuiApplication::focusWindow(), host.windowHandle());
    }

    void aNewToastReplacesTheOldOneAndItsPendingSteps()
    {
        ToastWindowController::shared().show(QStringLiteral("first"), {});
        QPointer<ToastView> first = ToastWindowController::shared().window();
        QPointer<QAbstractAnimation> firstSteps = ToastWindowController::shared().animation();
        // Moves the first toast into its hold, so it has pending steps when it is replaced.
        firstSteps->setCurrentTime(ToastWindowController::fadeInMs + 100);

        ToastWindowController::shared().show(QStringLiteral("second"), {});
        QPointer<ToastView> second = ToastWindowController::shared().window();
        QVERIFY(first != second);
        // The old toast is either hidden already or gone, and both it and its steps are then
        // deleted.
        QVERIFY(!first || !first->isVisible());
        QTRY_VERIFY(!first);
        QVERIFY(!firstSteps);

        // The second toast runs its own full cycle.
        QAbstractAnimation *secondSteps = ToastWindowController::shared().animation();
        QCOMPARE(secondSteps->state(), QAbstractAnimation::Running);
        // The new toast's steps start from the beginning, not from where the old toast's steps
        // were.
        QVERIFY(secondSteps->currentTime() < ToastWindowController::fadeInMs);
        QCOMPARE(second->text(), QStringLiteral("second loaded."));
        QVERIFY(second->isVisible());
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
