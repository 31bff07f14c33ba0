/*
 * Draws one history entry as a filled circle with an outline and a focus ring, and turns clicks
 * into picked with the stored hex text. The fill comes from dragColor, so text that does not parse
 * shows black.
 */
#include "historyswatch.h"

#include "style/themecolors.h"

#include "style/focusring.h"
#include "style/plaintext.h"

#include <QPainter>

HistorySwatch::HistorySwatch(const ColorHistoryItem &item, QWidget *parent) : DragButton(parent), m_item(item)
{
    setFixedSize(28, 28);
    // Whatever text the stored history holds.
    setToolTip(plainToolTip(item.hex));
    setAccessibleName(item.hex);
    connect(this, &QAbstractButton::clicked, this, [this] { emit picked(m_item.hex); });
}

void HistorySwatch::setBorder(const QColor &color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void HistorySwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen width so the stroke, centred on the edge, stays inside the 28-point
    // square; a width of 2 gives a circle from 1 to 27.
    const QRectF circle = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2,
                                                  -m_borderWidth / 2);
    painter.setBrush(toQColor(dragColor()));
    painter.setPen(QPen(m_border, m_borderWidth));
    painter.drawEllipse(circle);
    paintFocusRing(painter, *this, rect(), width() / 2.0);
}
