/*
 * Paints a square icon button whose side is the symbol size plus twice the padding, fixed at
 * construction. setLook stores the icon name, ink and tile colour and repaints only when one of
 * them changes. A paint draws the optional rounded tile, the icon offset by the padding, and the
 * focus ring.
 */
#include "tilebutton.h"

#include "style/icons.h"

#include "style/focusring.h"

#include <QPainter>

namespace {

constexpr qreal tileRadius = 6;

} // namespace

TileButton::TileButton(int symbolSize, int padding, QWidget *parent)
    : QAbstractButton(parent), m_symbolSize(symbolSize), m_padding(padding)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // The size members are set only in the constructor, so this fixed size never has to change.
    setFixedSize(sizeHint());
}

void TileButton::setLook(const QString &symbol, const QColor &ink, const QColor &tile)
{
    // Skips the repaint when nothing changed.
    if (m_symbol == symbol && m_ink == ink && m_tile == tile)
        return;
    m_symbol = symbol;
    m_ink = ink;
    m_tile = tile;
    update();
}

QSize TileButton::sizeHint() const
{
    const int side = m_symbolSize + 2 * m_padding;
    return {side, side};
}

void TileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.6);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A default QColor is invalid, so before setLook gives a tile only the icon is drawn.
    if (m_tile.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tile);
        painter.drawRoundedRect(shape, tileRadius, tileRadius);
    }
    painter.drawPixmap(QPointF(m_padding, m_padding),
                       Icons::pixmap(m_symbol, m_ink, QSize(m_symbolSize, m_symbolSize), devicePixelRatioF()));
    paintFocusRing(painter, *this, shape, tileRadius);
}
