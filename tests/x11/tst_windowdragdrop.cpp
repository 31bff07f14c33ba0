/*
 * Drags colours with the real pointer between the main window and a separate bystander program,
 * and checks the exact text that crosses in each direction. Each data row gets a new
 * MainWindowFixture from init, shown at 100,100 and exposed, which cleanup destroys. A case stores
 * a colour through the fixture's history, settings or logic, finds the widget showing it, and
 * starts the bystander at a fixed place. A single xdotool process then presses, moves and releases
 * on its own. Results are polled with timeouts because the drag crosses processes and the event
 * loop must keep running.
 */
#include "bystanderprocess.h"
#include "main/colorchipview.h"
#include "main/harmonysection.h"
#include "main/historystrip.h"
#include "main/historyswatch.h"
#include "main/mainwindow.h"
#include "main/mypalettesection.h"
#include "main/paletteslot.h"
#include "main/picksection.h"
#include "main/previewbox.h"
#include "main/previewsection.h"
#include "support/mainwindowfixture.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace {

// Each step carries its own 0.1 s pause inside the same xdotool run, so the windows see separate
// motion events rather than one jump.
QStringList moveTo(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("sleep"), QStringLiteral("0.1")};
}

// Pressed, moved in steps as a hand would, released over `to`: one xdotool
// run that goes on by itself, as a drag holds its source in its own loop
// until the drop.
void dragWithThePointer(QProcess &hand, QPoint from, QPoint to)
{
    // For from (100,200) and to (800,400), the pointer goes (110,200), (140,210), (450,300),
    // (795,400), (800,400), and after the half-second hold (801,400) before the release.
    hand.start(QStringLiteral("xdotool"),
               moveTo(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}
                   + moveTo(from + QPoint(10, 0)) + moveTo(from + QPoint(40, 10)) + moveTo((from + to) / 2)
                   + moveTo(to - QPoint(5, 0))
                   + moveTo(to)
                   // Held over the target a while and moved once more: the
                   // drop goes through only once the target has answered the
                   // source's last position, which a loaded machine delays.
                   + QStringList{QStringLiteral("sleep"), QStringLiteral("0.5")} + moveTo(to + QPoint(1, 0))
                   + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
}

// xdotool moves the pointer in screen coordinates, so the widget's local centre is mapped to
// global ones.
QPoint centreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

// The bystander's window covers x 700 to 999 and y 300 to 499 in both tests.
const QRect bystanderPlace(700, 300, 300, 200);

} // namespace

// Colours dragged with the real pointer between the main window and another
// program's window, both ways.
class TestWindowDragDrop : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new fixture per row, so no row sees another's window or stored colours.
        m_window.emplace();
        m_window->window.move(100, 100);
        m_window->window.show();
        // The window must be mapped before centreOf can give a position the pointer can reach.
        QVERIFY(QTest::qWaitForWindowExposed(&m_window->window));
    }
    void cleanup() { m_window.reset(); }

    // carried is the text the bystander must receive: history passes any text unchanged, the
    // palette slot drops the '#' ("#aabbcc" gives "aabbcc"), and the harmony row's empty value is
    // replaced in the test by the chip's own digits.
    void dragOutCarriesTheText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("carried");
        QTest::newRow("history colour") << "history"
                                        << "#112233"
                                        << "#112233";
        QTest::newRow("history text that is no colour") << "history"
                                                        << "not a colour"
                                                        << "not a colour";
        QTest::newRow("harmony chip") << "harmony"
                                      << "#336699"
                                      << "";
        QTest::newRow("preview box, hex as held") << "preview"
                                                  << "#336699"
                                                  << "#336699";
        QTest::newRow("palette slot") << "palette"
                                      << "#aabbcc"
                                      << "aabbcc";
    }

    void dragOutCarriesTheText()
    {
        QFETCH(QString, source);
        QFETCH(QString, stored);
        QFETCH(QString, carried);
        MainWindowFixture &w = *m_window;
        QWidget *from = nullptr;
        if (source == QLatin1String("history")) {
            w.history.addColor(stored);
            // value(0) yields nullptr when the strip has no swatch, which the QVERIFY below
            // catches.
            from = w.window.pickSection()->historyStrip()->swatches().value(0);
        } else if (source == QLatin1String("palette")) {
            w.settings.saveMyPaletteColor(1, stored);
            from = w.window.myPaletteSection()->paletteSlots()[1]->chip();
        } else {
            // The optional from fromHex is dereferenced, so only rows with a valid hex reach this
            // branch.
            w.logic.updateForegroundColor(*ColorValue::fromHex(stored), true);
            if (source == QLatin1String("harmony")) {
                // The third chip; nullptr if there are fewer, caught by the next line.
                ColorChipView *chip = w.window.toneAndToneSection()->chips().value(2);
                QVERIFY(chip);
                // The chip's colour is derived from the foreground, so the expected text is read
                // from the chip rather than the table.
                carried = chip->hexDigits();
                from = chip;
            } else {
                from = w.window.previewSection()->foregroundBox();
            }
        }
        QVERIFY(from);
        // Made just now: shown and laid out by the window's next passes.
        QTRY_VERIFY(from->isVisible());
        // Flushes pending layout so that the position centreOf takes below is the final one.
        QCoreApplication::sendPostedEvents();
        // Taken after all setup, so the check at the end covers only what the drag did.
        const QString foregroundBefore = w.logic.foregroundHex();

        BystanderProcess bystander(bystanderPlace);
        // An empty result fails the row before any pointer moves.
        QVERIFY(!bystander.waitUntilShown().isEmpty());
        QProcess hand;
        dragWithThePointer(hand, centreOf(from), bystander.centre());
        QVERIFY(hand.waitForStarted());

        // Compared with a one-element list, so both a missing and a repeated drop fail; up to 10 s
        // for a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(bystander.drops(), QStringList{carried}, 10000);
        // Waits until xdotool has released the button before the no-side-effect checks.
        QTRY_COMPARE(hand.state(), QProcess::NotRunning);
        // A drag is no click: nothing was picked or copied.
        QCOMPARE(w.logic.foregroundHex(), foregroundBefore);
        QVERIFY(w.desktop.clipboard.isEmpty());
    }

    // The bystander offers dropped; stored is what the slot keeps: the first row shows blank, '#'
    // and line break removed from an empty slot, the second shows any text kept as is, replacing a
    // colour.
    void dropFromAnotherProgramStoresTheText_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("stored");
        QTest::newRow("hex with blank and line break, empty slot") << 2 << " #aabbcc\n"
                                                                   << "aabbcc";
        QTest::newRow("any text, filled slot") << 0 << "hello"
                                               << "hello";
    }

    void dropFromAnotherProgramStoresTheText()
    {
        QFETCH(int, slot);
        QFETCH(QString, dropped);
        QFETCH(QString, stored);
        MainWindowFixture &w = *m_window;
        // Slot 0 holds FF0000 in every row, so the "filled slot" row drops onto an existing colour
        // while slot 2 stays empty.
        w.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        PaletteSlot *target = w.window.myPaletteSection()->paletteSlots()[slot];
        QTRY_VERIFY(target->isVisible());
        QCoreApplication::sendPostedEvents();

        BystanderProcess bystander(bystanderPlace, dropped);
        QVERIFY(!bystander.waitUntilShown().isEmpty());
        QProcess hand;
        dragWithThePointer(hand, bystander.centre(), centreOf(target));
        QVERIFY(hand.waitForStarted());

        // Polls the saved palette itself, so the drop must have reached the settings, not only the
        // widget.
        QTRY_COMPARE_WITH_TIMEOUT(w.settings.myPalette()[slot].hex, std::optional<QString>(stored), 10000);
        QTRY_COMPARE(hand.state(), QProcess::NotRunning);
        QVERIFY(target->isFilled());
    }

private:
    // Optional so that init and cleanup can build and destroy the fixture per row.
    std::optional<MainWindowFixture> m_window;
};

QTEST_MAIN(TestWindowDragDrop)
#include "tst_windowdragdrop.moc"
