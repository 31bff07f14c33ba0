// Picks on a scaled screen, run once per scale factor (QT_SCALE_FACTOR, set
// by CTest), and on two screens side by side with a factor each
// (TINTORA_TEST_SCREEN_FACTORS): the loupe and the pick work in the screens'
// device pixels, as X11 reports the pointer, so every pixel can be picked at
// every factor, and an arrow key steps from one screen onto the next.
#include "desktop/x11/x11screensampler.h"
#include "desktoptools.h"
#include "grabcheck.h"
#include "magnifierprobe.h"

#include <QApplication>
#include <QColor>
#include <QScreen>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

// The root window, in device pixels: stripes 480 wide, from y 540 on with
// another blue, and single-pixel lines at the odd x 961 and (on a second
// screen) 2881.
constexpr int stripeWidth = 480;
constexpr int bandTop = 540;
constexpr int lineX = 961;
constexpr int secondLineX = 2881;
// Where a second screen starts, right of the first.
constexpr int secondScreenX = 1920;
constexpr QRgb stripes[] = {0xC81E1E, 0x1EC81E, 0x1E1EC8, 0xC8C81E, 0xC81EC8, 0x1EC8C8, 0x643264, 0x326464};
constexpr QRgb lineColor = 0xF0F0F0;

QRgb rootColorAt(QPoint pixel)
{
    if (pixel.x() == lineX || pixel.x() == secondLineX)
        return lineColor;
    const QRgb stripe = stripes[(pixel.x() / stripeWidth) % std::size(stripes)];
    return pixel.y() >= bandTop ? stripe ^ 0x40 : stripe;
}

xcb_connection_t *connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_screen_t *rootScreen() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data; }

void fill(xcb_drawable_t target, xcb_gcontext_t gc, QRgb color, QRect area)
{
    const uint32_t value = color & 0xFFFFFF;
    xcb_change_gc(connection(), gc, XCB_GC_FOREGROUND, &value);
    const xcb_rectangle_t rectangle{int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                                    uint16_t(area.height())};
    xcb_poly_fill_rectangle(connection(), target, gc, 1, &rectangle);
}

// Gives the root window the pattern as its background.
void paintRoot()
{
    xcb_connection_t *c = connection();
    xcb_screen_t *screen = rootScreen();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, screen->width_in_pixels, screen->height_in_pixels);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    for (int x = 0; x < screen->width_in_pixels; x += stripeWidth) {
        for (const int y : {0, bandTop}) {
            const QPoint corner(x, y);
            fill(pixmap, gc, rootColorAt(corner), QRect(corner, QSize(stripeWidth, bandTop)));
        }
    }
    for (const int x : {lineX, secondLineX})
        fill(pixmap, gc, lineColor, QRect(x, 0, 1, screen->height_in_pixels));
    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The screen holding the device pixel, in device pixels: a screen's origin
// stays where the server puts it, its size grows by its factor.
QRect deviceAreaOf(QPoint pixel)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const QRect device(logical.topLeft(), (QSizeF(logical.size()) * screen->devicePixelRatio()).toSize());
        if (device.contains(pixel))
            return device;
    }
    return {};
}

QString hexOf(const QColor &color) { return color.name(QColor::HexRgb).toUpper(); }

QStringList movePointer(QPoint to)
{
    return {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())};
}

} // namespace

class TestX11PickDevicePixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void picks_data();
    void picks();

private:
    std::unique_ptr<X11ScreenSampler> m_sampler;
    QList<std::optional<ColorValue>> m_answers;
};

void TestX11PickDevicePixels::initTestCase()
{
    // The two-screen runs must have their two screens, or their cases would
    // quietly not run.
    if (qEnvironmentVariableIsSet("TINTORA_TEST_SCREEN_FACTORS")) {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->geometry().topLeft(), QPoint(secondScreenX, 0));
    }
    paintRoot();
    QCOMPARE(hexOf(screenColorAt({479, 300})), hexOf(stripes[0]));
    QCOMPARE(hexOf(screenColorAt({480, 300})), hexOf(stripes[1]));
}

void TestX11PickDevicePixels::cleanup()
{
    m_sampler.reset();
    m_answers.clear();
    QTRY_VERIFY(!magnifier());
}

void TestX11PickDevicePixels::picks_data()
{
    // Where the pointer is put (before the magnifier opens, or while it is
    // open), the keys then, how the pick ends, and the pixel picked: where the
    // pointer ends up, as one arrow press is one device pixel.
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("moveWhileOpen");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QPoint>("expected");
    const QStringList none;
    const QString enter = QStringLiteral("key Return");
    const QString click = QStringLiteral("click 1");
    QTest::newRow("pointer at 479, odd") << QPoint(479, 300) << false << none << enter << QPoint(479, 300);
    QTest::newRow("pointer at 480") << QPoint(480, 300) << false << none << enter << QPoint(480, 300);
    QTest::newRow("pointer on the one-pixel line")
        << QPoint(lineX, 301) << false << none << enter << QPoint(lineX, 301);
    QTest::newRow("pointer at 1439, odd") << QPoint(1439, 539) << false << none << enter << QPoint(1439, 539);
    QTest::newRow("pointer at 1440, 540") << QPoint(1440, 540) << false << none << enter << QPoint(1440, 540);
    QTest::newRow("moved while open to 479, click") << QPoint(479, 301) << true << none << click << QPoint(479, 301);
    QTest::newRow("moved while open to 1440, click") << QPoint(1440, 301) << true << none << click << QPoint(1440, 301);
    QTest::newRow("moved while open onto the line")
        << QPoint(lineX, 303) << true << none << click << QPoint(lineX, 303);
    QTest::newRow("right from 479") << QPoint(479, 300) << false << QStringList{"Right"} << enter << QPoint(480, 300);
    QTest::newRow("left from 480") << QPoint(480, 300) << false << QStringList{"Left"} << enter << QPoint(479, 300);
    QTest::newRow("right from 1439") << QPoint(1439, 300) << false << QStringList{"Right"} << enter
                                     << QPoint(1440, 300);
    QTest::newRow("left from 1440, then click")
        << QPoint(1440, 300) << true << QStringList{"Left"} << click << QPoint(1439, 300);
    QTest::newRow("two right onto the line")
        << QPoint(959, 300) << false << QStringList{"Right", "Right"} << click << QPoint(lineX, 300);
    QTest::newRow("across the line and back")
        << QPoint(960, 300) << true << QStringList{"Right", "Right", "Left"} << enter << QPoint(lineX, 300);
    QTest::newRow("down from 539") << QPoint(1439, 539) << false << QStringList{"Down"} << enter << QPoint(1439, 540);
    QTest::newRow("up from 540") << QPoint(479, 540) << true << QStringList{"Up"} << click << QPoint(479, 539);
    if (QGuiApplication::screens().size() < 2)
        return;
    // The last column of the left screen and the first of the right one are
    // different stripes.
    const int edge = secondScreenX;
    QTest::newRow("pointer at the left screen's last column")
        << QPoint(edge - 1, 300) << false << none << enter << QPoint(edge - 1, 300);
    QTest::newRow("pointer at the right screen's first column")
        << QPoint(edge, 300) << false << none << enter << QPoint(edge, 300);
    QTest::newRow("right onto the right screen") << QPoint(edge - 1, 300) << false << QStringList{"Right"} << enter
                                                 << QPoint(edge, 300);
    QTest::newRow("left onto the left screen, then click")
        << QPoint(edge, 541) << true << QStringList{"Left"} << click << QPoint(edge - 1, 541);
    QTest::newRow("there and back across the edge")
        << QPoint(edge - 1, 300) << false << QStringList{"Right", "Right", "Left", "Left"} << enter
        << QPoint(edge - 1, 300);
    QTest::newRow("right screen, pointer at 2399, odd")
        << QPoint(2399, 300) << false << none << enter << QPoint(2399, 300);
    QTest::newRow("right screen, moved onto its line")
        << QPoint(secondLineX, 303) << true << none << click << QPoint(secondLineX, 303);
    QTest::newRow("right screen, two right onto its line")
        << QPoint(secondLineX - 2, 539) << false << QStringList{"Right", "Right"} << enter
        << QPoint(secondLineX, 539);
    // The desktop's right edge: the loupe stays on the last pixel.
    QTest::newRow("right at the desktop's edge")
        << QPoint(3839, 300) << false << QStringList{"Right"} << enter << QPoint(3839, 300);
}

void TestX11PickDevicePixels::picks()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, moveWhileOpen);
    QFETCH(QStringList, keys);
    QFETCH(QString, pick);
    QFETCH(QPoint, expected);

    // Away from every place the cases pick, first.
    QVERIFY(xdotool(movePointer(moveWhileOpen ? QPoint(700, 800) : pointer)));
    m_sampler = std::make_unique<X11ScreenSampler>();
    m_sampler->show([this](std::optional<ColorValue> color) { m_answers << color; });
    QTRY_VERIFY(magnifier());
    QVERIFY(QTest::qWaitForWindowExposed(magnifier()));
    // Keys pressed before the magnifier holds the keyboard are not its own.
    QTRY_VERIFY(!GrabCheck::now().keyboardFree && !GrabCheck::now().pointerFree);
    if (moveWhileOpen)
        QVERIFY(xdotool(movePointer(pointer)));
    for (const QString &key : keys)
        QVERIFY(xdotool({QStringLiteral("key"), key}));

    // The loupe's centre cell shows the pixel to be picked, around the
    // pointer on both sides (where the frozen screen shows its neighbours),
    // as far as its screen goes: the loupe stops at the screen's edge.
    const QString wanted = hexOf(rootColorAt(expected));
    const QRect screen = deviceAreaOf(expected);
    for (const QPoint beside : {QPoint(-3, 0), QPoint(3, 0), QPoint(0, -3), QPoint(0, 3)}) {
        if (screen.contains(expected + beside))
            QTRY_COMPARE(hexOf(screenColorAt(expected + beside)), wanted);
    }

    QVERIFY(xdotool(pick.split(u' ')));
    QTRY_COMPARE(m_answers.size(), 1);
    QVERIFY(m_answers.first().has_value());
    QCOMPARE(m_answers.first()->toHex(), wanted);
}

int main(int argc, char *argv[])
{
    // Each screen's factor, as "left,right": CTest takes ";" (Qt's separator)
    // for its own.
    if (const QByteArray factors = qgetenv("TINTORA_TEST_SCREEN_FACTORS"); !factors.isEmpty())
        qputenv("QT_SCREEN_SCALE_FACTORS", QByteArray(factors).replace(',', ';'));
    QApplication app(argc, argv);
    TestX11PickDevicePixels test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11pickdevicepixels.moc"
