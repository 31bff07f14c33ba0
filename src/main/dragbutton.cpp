#include "dragbutton.h"

#include "hexdrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

DragButton::DragButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void DragButton::paintFocusRing(QPainter &painter, const QRectF &shape, qreal radius) const
{
    if (!hasFocus())
        return;
    // The selection colour with a line of the window's colour inside it, so
    // the ring reads on a swatch of any colour, its own included.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), qMax<qreal>(radius - 1, 0), qMax<qreal>(radius - 1, 0));
    painter.setPen(QPen(palette().color(QPalette::Window), 1.5));
    painter.drawRoundedRect(shape.adjusted(2.75, 2.75, -2.75, -2.75), qMax<qreal>(radius - 2.75, 0),
                            qMax<qreal>(radius - 2.75, 0));
    painter.restore();
}

void DragButton::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void DragButton::mouseMoveEvent(QMouseEvent *event)
{
    if (isDown() && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // No click once the press became a drag.
        setDown(false);
        startHexDrag(this, dragText(), dragColor());
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}
