/*
 * Tests an X11 screen colour sampler by driving the real pointer and keyboard with xdotool over a
 * frameless window painted with known colours at a fixed screen position. That window is created
 * once and shared by every test. Each test calls open(), which creates the sampler, waits for its
 * magnifier window and confirms input is grabbed. The test then sends input steps and checks the
 * answers the callback collected, that the magnifier closed and that input was released. cleanup()
 * destroys any sampler left over and waits for the magnifier to vanish, so one test cannot leak
 * into the next.
 */
#include "desktop/x11/x11screensampler.h"
#include "desktoptools.h"
#include "grabcheck.h"
#include "magnifierprobe.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

const QColor base(0x1A, 0x2B, 0x3C);
const QColor marked(0xFF, 0x00, 0x00);
// beyond sits directly right of marked, so a pick that lands one pixel off gives a different
// answer.
const QColor beyond(0x00, 0xFF, 0x00);

// At a fixed place on the screen: #1A2B3C with two one-pixel columns, x = 100
// red and x = 101 green.
class PaintedWindow : public QWidget
{
public:
    // Global screen coordinates; globalPoint() offsets window-local points by this top-left
    // corner.
    static constexpr QRect area{200, 300, 240, 160};

    // Bypassing the window manager keeps it from framing or moving the window, so the geometry set
    // below stays the on-screen position.
    PaintedWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(area);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), base);
        painter.fillRect(QRect(100, 0, 1, height()), marked);
        painter.fillRect(QRect(101, 0, 1, height()), beyond);
    }
};

QString globalPoint(int x, int y)
{
    // For example, globalPoint(100, 40) gives "300 340", the red column 40 pixels down.
    return QString::number(PaintedWindow::area.x() + x) + u' ' + QString::number(PaintedWindow::area.y() + y);
}

// Collects the rectangles a window repaints.
class PaintRecorder : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint still reach the widget; only its region is recorded, as a
        // union of all repaints.
        return false;
    }
};

// Whether another client could take the keyboard and the pointer now, as it
// could not while the magnifier holds them.
bool inputIsFree()
{
    const GrabCheck check = GrabCheck::now();
    return check.keyboardFree && check.pointerFree;
}

} // namespace

class TestX11ScreenSampler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picks_data();
    void picks();
    void cancels_data();
    void cancels();
    void loupeRepaintsOnlyItself();
    void movedLoupeLeavesNoTrace();
    void deletedWhileOpenReleasesTheScreen();

private:
    void open();
    // Splits on single spaces, so each word becomes its own xdotool argument.
    QStringList toolArguments(const QString &line) const { return line.split(u' '); }

    std::unique_ptr<PaintedWindow> m_window;
    std::unique_ptr<X11ScreenSampler> m_sampler;
    // One entry per callback call; std::nullopt marks a cancel.
    QList<std::optional<ColorValue>> m_answers;
};

void TestX11ScreenSampler::initTestCase()
{
    m_window = std::make_unique<PaintedWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestX11ScreenSampler::init()
{
    m_answers.clear();
    // Parks the pointer at window point (20, 20), away from the coloured columns, so every row
    // starts from the same place.
    QVERIFY(xdotool(toolArguments(QStringLiteral("mousemove ") + globalPoint(20, 20))));
}

void TestX11ScreenSampler::cleanup()
{
    // Destroying the sampler here, then waiting for the magnifier to go, keeps a failed test from
    // leaving a grab in place.
    m_sampler.reset();
    QTRY_VERIFY(!magnifier());
}

void TestX11ScreenSampler::open()
{
    m_sampler = std::make_unique<X11ScreenSampler>();
    m_sampler->show([this](std::optional<ColorValue> color) { m_answers << color; });
    QTRY_VERIFY(magnifier());
    QVERIFY(QTest::qWaitForWindowExposed(magnifier()));
    // While the magnifier is open, the keyboard and pointer must both be held.
    QVERIFY(!inputIsFree());
}

void TestX11ScreenSampler::picks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("click") << "mousemove " + globalPoint(30, 40) + " click 1" << base;
    QTest::newRow("return") << "mousemove " + globalPoint(100, 40) + " key Return" << marked;
    // From x = 99, one Right lands on 100 (red); from 102, one Left lands on 101 (green); two
    // Rights from 99 reach 101; Up Down Down Up nets zero.
    QTest::newRow("right arrow moves one pixel") << "mousemove " + globalPoint(99, 40) + " key Right click 1" << marked;
    QTest::newRow("left arrow moves one pixel") << "mousemove " + globalPoint(102, 40) + " key Left click 1" << beyond;
    QTest::newRow("two right") << "mousemove " + globalPoint(99, 40) + " key Right Right click 1" << beyond;
    QTest::newRow("up and down") << "mousemove " + globalPoint(100, 40) + " key Up Down Down Up key Return" << marked;
}

void TestX11ScreenSampler::picks()
{
    QFETCH(QString, steps);
    QFETCH(QColor, expected);
    open();
    QVERIFY(xdotool(toolArguments(steps)));
    QTRY_COMPARE(m_answers.size(), 1);
    QVERIFY(m_answers.first().has_value());
    // QColor::name gives lowercase such as "#ff0000", so it is uppercased before the comparison.
    QCOMPARE(m_answers.first()->toHex(), expected.name(QColor::HexRgb).toUpper());
    QCOMPARE(*m_answers.first(),
             ColorValue::clipped(expected.red() / 255.0, expected.green() / 255.0, expected.blue() / 255.0));
    QTRY_VERIFY(!magnifier());
    QVERIFY(inputIsFree());
    // Waits to show that no second answer arrives after the magnifier closed.
    QTest::qWait(100);
    QCOMPARE(m_answers.size(), 1);
}

void TestX11ScreenSampler::cancels_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("escape") << "mousemove " + globalPoint(30, 40) + " key Escape";
    QTest::newRow("right click") << "mousemove " + globalPoint(30, 40) + " click 3";
}

void TestX11ScreenSampler::cancels()
{
    QFETCH(QString, steps);
    open();
    QVERIFY(xdotool(toolArguments(steps)));
    QTRY_COMPARE(m_answers.size(), 1);
    // A cancel must still call back exactly once, with no colour.
    QCOMPARE(m_answers.first(), std::nullopt);
    QTRY_VERIFY(!magnifier());
    QVERIFY(inputIsFree());
}

void TestX11ScreenSampler::loupeRepaintsOnlyItself()
{
    open();
    PaintRecorder recorder;
    magnifier()->installEventFilter(&recorder);
    QVERIFY(xdotool(toolArguments(QStringLiteral("mousemove ") + globalPoint(60, 60))));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    // Cleared so the bounds below cover only the repaint caused by the 4 by 2 pixel move.
    recorder.painted = QRegion();
    QVERIFY(xdotool(toolArguments(QStringLiteral("mousemove ") + globalPoint(64, 62))));
    QTRY_VERIFY(!recorder.painted.isEmpty());
    const QRect bounds = recorder.painted.boundingRect();
    // Where the loupe was and where it is: far less than the screen.
    QVERIFY2(bounds.width() < 300 && bounds.height() < 300,
             qPrintable(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(m_answers.size(), 1);
}

void TestX11ScreenSampler::movedLoupeLeavesNoTrace()
{
    open();
    // Global (320, 340); the marks land at (387, 340), (253, 340) and (320, 424), all inside the
    // painted window.
    const QPoint centre = PaintedWindow::area.topLeft() + QPoint(120, 40);
    QVERIFY(xdotool(toolArguments(QStringLiteral("mousemove ") + globalPoint(120, 40))));
    // The loupe's ring either side of the centre, and its hex label below.
    const QPoint marks[] = {centre + QPoint(67, 0), centre - QPoint(67, 0), centre + QPoint(0, 67 + 6 + 11)};
    for (const QPoint mark : marks)
        QTRY_VERIFY2(screenColorAt(mark) != base, qPrintable(QStringLiteral("%1,%2").arg(mark.x()).arg(mark.y())));
    // Far away, on the painted window no more.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("700")}));
    for (const QPoint mark : marks)
        QTRY_VERIFY2(screenColorAt(mark) == base, qPrintable(QStringLiteral("%1,%2").arg(mark.x()).arg(mark.y())));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(m_answers.size(), 1);
}

void TestX11ScreenSampler::deletedWhileOpenReleasesTheScreen()
{
    open();
    // Destroyed with no input sent, while the magnifier is still open.
    m_sampler.reset();
    QTRY_VERIFY(!magnifier());
    QVERIFY(inputIsFree());
    // Destruction alone must not call the callback.
    QVERIFY(m_answers.isEmpty());
}

QTEST_MAIN(TestX11ScreenSampler)
#include "tst_x11screensampler.moc"
