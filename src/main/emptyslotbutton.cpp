/*
 * Paints an empty slot as a dashed rounded outline with a centred plus icon, at a colour chip's
 * height. Keyboard focus thickens the outline and turns it the highlight colour, and a held press
 * dims the whole drawing.
 */
#include "emptyslotbutton.h"

#include "colorchipview.h"
#include "style/icons.h"

#include <QPainter>

namespace {

constexpr qreal slotRadius = 8;
constexpr int plusSize = 12;

} // namespace

EmptySlotButton::EmptySlotButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Expanding sideways lets empty slots share the row's width the way chips do, while the height
    // stays fixed at the chip height from the size hints.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EmptySlotButton::setSymbolColor(const QColor &color)
{
    m_symbolColor = color;
    update();
}

QSize EmptySlotButton::sizeHint() const { return {44, ColorChipView::chipHeight}; }

QSize EmptySlotButton::minimumSizeHint() const { return {24, ColorChipView::chipHeight}; }

void EmptySlotButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.6);
    QColor dash = palette().color(QPalette::WindowText);
    // At rest the dashes are the window text colour at 30% alpha, so they stay faint beside the
    // chips.
    dash.setAlphaF(hasFocus() ? 1.0 : 0.3);
    QPen pen(hasFocus() ? palette().color(QPalette::Highlight) : dash, hasFocus() ? 2 : 1);
    // Dashes of four points, as the pen counts them in widths.
    pen.setDashPattern({4 / pen.widthF(), 4 / pen.widthF()});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset by one point because the pen is centred on the path: even the two-point focus pen then
    // spans only 0 to 2 and stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), slotRadius, slotRadius);
    const QPixmap plus = Icons::pixmap(QStringLiteral("plus-lg"), m_symbolColor, QSize(plusSize, plusSize),
                                       devicePixelRatioF());
    painter.drawPixmap(QPointF((width() - plusSize) / 2.0, (height() - plusSize) / 2.0), plus);
}
