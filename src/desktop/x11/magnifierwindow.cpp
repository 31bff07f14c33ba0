/*
 * Shows one screen's frozen capture as a frameless window that bypasses the window manager and
 * whose background the X server paints, and draws only the loupe itself, through X11FrozenScreen.
 * freeze hands the window a capture and its scale ratio; setLoupe records the device pixel and
 * asks for updates over the old and new bounds; paintEvent then reveals what the loupe left and
 * redraws where it now is. Geometry is worked out in the window's logical coordinates and turned
 * into device pixels by deviceRect before any read or draw. render paints the zoomed grid,
 * outlines and hex over a copy of the pixels under the loupe.
 */
#include "magnifierwindow.h"

#include "x11frozenscreen.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr int cells = 15; // odd, so one cell is the centre
constexpr int cellSize = 9;
// The grid exactly fills the circle's square: 15 cells of 9 give 135 logical pixels, and the
// centre cell is cell 7, starting 63 in from the edge.
constexpr qreal diameter = cells * cellSize;
constexpr qreal labelGap = 6;
constexpr QSizeF labelSize(84, 22);

QFont labelFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

} // namespace

MagnifierWindow::MagnifierWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
{
    // Closing it is no reason for the application to end.
    setAttribute(Qt::WA_QuitOnClose, false);
    // With paintEngine() returning null, these keep Qt from filling the window itself, which would
    // cover the background the server paints.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    setWindowTitle(QStringLiteral("Tintora Magnifier"));
}

MagnifierWindow::~MagnifierWindow() = default;

void MagnifierWindow::prepare(QScreen *screen)
{
    setGeometry(screen->geometry());
    // Creates the native window now, so a later pick does not pay for it.
    winId();
    // Finding the font and making its glyphs is the slow part of the first
    // loupe.
    QImage scratch(labelSize.toSize(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(labelFont());
    painter.drawText(QRectF(QPointF(0, 0), labelSize), Qt::AlignCenter, QStringLiteral("#0123456789ABCDEF"));
}

void MagnifierWindow::freeze(QScreen *screen, std::unique_ptr<X11FrozenScreen> frozen)
{
    setGeometry(screen->geometry());
    m_ratio = screen->devicePixelRatio();
    m_frozen = std::move(frozen);
    // A reused window starts with no loupe and no area left over from the previous pick.
    m_pixel.reset();
    m_drawn = QRect();
    m_frozen->showAsBackground(quint32(winId()));
}

void MagnifierWindow::thaw()
{
    hide();
    // The background is taken off the window before the capture it came from is let go.
    X11FrozenScreen::removeBackground(quint32(winId()));
    m_frozen.reset();
    m_pixel.reset();
    m_drawn = QRect();
}

QRect MagnifierWindow::deviceArea() const { return m_frozen ? m_frozen->deviceArea() : QRect(); }

ColorValue MagnifierWindow::colorAt(QPoint pixel) const
{
    // A null read, with no capture, gives black.
    const QImage image = m_frozen ? m_frozen->read(QRect(pixel, QSize(1, 1))) : QImage();
    if (image.isNull())
        return ColorValue::black();
    const QRgb rgb = image.pixel(0, 0);
    return ColorValue::clipped(qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0);
}

void MagnifierWindow::setLoupe(std::optional<QPoint> pixel)
{
    // An unchanged pixel, or no loupe before and after, asks for no repaint.
    if (pixel == m_pixel)
        return;
    // Both the old and the new bounds are marked, so paintEvent can reveal one and draw the other.
    if (m_pixel)
        update(loupeBounds(*m_pixel));
    m_pixel = pixel;
    if (m_pixel)
        update(loupeBounds(*m_pixel));
}

QImage MagnifierWindow::screenUnderLoupe() const
{
    // Needs a capture whenever a loupe is set: m_frozen is used unchecked.
    return m_pixel ? m_frozen->readScreen(deviceRect(loupeBounds(*m_pixel))) : QImage();
}

void MagnifierWindow::copyScreen() const { m_frozen->copyScreen(); }

void MagnifierWindow::showWithLoupe(const QImage &screenUnderLoupe)
{
    const QRect area = m_pixel ? deviceRect(loupeBounds(*m_pixel)) : QRect();
    const QImage loupe = screenUnderLoupe.isNull() ? QImage() : render(area, screenUnderLoupe);
    show();
    // When nothing is drawn here, m_drawn stays empty, so the next paintEvent with a loupe draws
    // it.
    if (!loupe.isNull()) {
        X11FrozenScreen::draw(quint32(winId()), loupe, area.topLeft());
        m_drawn = area;
    }
}

QRectF MagnifierWindow::circleAround(QPoint pixel) const
{
    // The centre of the device pixel in logical units: pixel (200, 300) at ratio 1 gives (200.5,
    // 300.5), so the circle starts at (133, 233).
    const QPointF centre = (QPointF(pixel) + QPointF(0.5, 0.5)) / m_ratio;
    return {centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter)};
}

QRectF MagnifierWindow::labelRect(QPoint pixel) const
{
    const QRectF circle = circleAround(pixel);
    QRectF label(QPointF(circle.center().x() - labelSize.width() / 2, circle.bottom() + labelGap), labelSize);
    // Near the bottom edge the hex goes above the loupe.
    if (label.bottom() > height())
        label.moveBottom(circle.top() - labelGap);
    return label;
}

QRect MagnifierWindow::loupeBounds(QPoint pixel) const
{
    // The margin takes in the outlines drawn on the circle's edge; toAlignedRect rounds outwards
    // to whole pixels.
    return circleAround(pixel).united(labelRect(pixel)).adjusted(-3, -3, 3, 3).toAlignedRect();
}

QRect MagnifierWindow::deviceRect(const QRect &logical) const
{
    const QRectF scaled(QPointF(logical.topLeft()) * m_ratio, QSizeF(logical.size()) * m_ratio);
    // Clipped to the screen with its origin at 0,0: logical (10, 10, 20×20) at ratio 1.5 gives
    // (15, 15, 30×30).
    return scaled.toAlignedRect() & QRect(QPoint(0, 0), deviceArea().size());
}

void MagnifierWindow::paintEvent(QPaintEvent *event)
{
    if (!m_frozen)
        return;
    const QRect now = m_pixel ? deviceRect(loupeBounds(*m_pixel)) : QRect();
    if (m_drawn != now) {
        // Where the loupe was: the server paints the frozen image again.
        for (const QRect &stale : QRegion(m_drawn).subtracted(now))
            X11FrozenScreen::reveal(quint32(winId()), stale);
        m_drawn = QRect();
    }
    // Drawn when the loupe moved, or when the exposed rectangle touches it.
    if (!now.isEmpty() && (m_drawn != now || deviceRect(event->rect()).intersects(now))) {
        draw(now);
        m_drawn = now;
    }
}

void MagnifierWindow::draw(QRect area)
{
    // Here the pixels under the loupe come from the capture, not from the screen.
    X11FrozenScreen::draw(quint32(winId()), render(area, m_frozen->read(area)), area.topLeft());
}

QImage MagnifierWindow::render(QRect area, QImage pixels) const
{
    if (pixels.isNull() || !m_pixel)
        return pixels;
    // The pixels the loupe zooms, cut at the screen's edges: inside `area`,
    // which holds the whole loupe.
    const QRect source(*m_pixel - QPoint(cells / 2, cells / 2), QSize(cells, cells));
    // For pixel (3, 100), source starts at x −4 and inside at x 0, 11 cells wide.
    const QRect inside = source & QRect(QPoint(0, 0), deviceArea().size());
    const QImage around = pixels.copy(inside.translated(-area.topLeft()));
    // The ratio lets the painter work in logical units over the device-pixel image.
    pixels.setDevicePixelRatio(m_ratio);
    QPainter painter(&pixels);
    // In the window's coordinates.
    painter.translate(-QPointF(area.topLeft()) / m_ratio);
    paintLoupe(painter, *m_pixel, around);
    return pixels;
}

void MagnifierWindow::paintLoupe(QPainter &painter, QPoint pixel, const QImage &around) const
{
    const QRectF circle = circleAround(pixel);
    painter.save();
    QPainterPath round;
    round.addEllipse(circle);
    painter.setClipPath(round, Qt::IntersectClip);
    painter.fillRect(circle, QColor(40, 40, 40));

    // Nearest-neighbour zoom of the pixels around, cut at the screen's edges.
    const QRect source(pixel - QPoint(cells / 2, cells / 2), QSize(cells, cells));
    const QRect inside = source & QRect(QPoint(0, 0), deviceArea().size());
    if (!around.isNull()) {
        // In the example above, the 4 cut columns give an offset of 36, so the zoom stays aligned
        // and the cut side keeps the dark fill.
        const QPointF offset = QPointF(inside.topLeft() - source.topLeft()) * cellSize;
        painter.drawImage(QRectF(circle.topLeft() + offset, QSizeF(inside.size()) * cellSize), around);
    }
    painter.setPen(QPen(QColor(128, 128, 128, 90), 0));
    for (int i = 1; i < cells; ++i) {
        const qreal x = circle.left() + i * cellSize;
        const qreal y = circle.top() + i * cellSize;
        painter.drawLine(QPointF(x, circle.top()), QPointF(x, circle.bottom()));
        painter.drawLine(QPointF(circle.left(), y), QPointF(circle.right(), y));
    }
    const QRectF centre(circle.topLeft() + QPointF(cells / 2, cells / 2) * cellSize, QSizeF(cellSize, cellSize));
    painter.setPen(QPen(Qt::black, 1));
    // A black ring outside a white one keeps the centre cell visible on any colour.
    painter.drawRect(centre.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(centre);
    // Restoring lifts the round clip, so the outer ring is drawn whole, antialiased.
    painter.restore();

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
    painter.drawEllipse(circle);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(circle);

    // The loupe pixel's place within `around`; a null `around` gives black.
    const QRgb rgb = around.valid(pixel - inside.topLeft()) ? around.pixel(pixel - inside.topLeft()) : qRgb(0, 0, 0);
    const QString hex = ColorValue::clipped(qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0).toHex();
    const QRectF label = labelRect(pixel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRoundedRect(label, 6, 6);
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, hex);
}

// Every button is reported; the receiver decides what each means.
void MagnifierWindow::mousePressEvent(QMouseEvent *event) { emit pressed(event->button()); }
