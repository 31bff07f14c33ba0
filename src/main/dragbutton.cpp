/*
 * Turns a press into either a click or a drag. The press point is kept, and a move past the
 * desktop's drag distance with the left button still down ends the press and starts a drag of the
 * subclass's text and colour.
 */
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

void DragButton::mousePressEvent(QMouseEvent *event)
{
    // Kept before the base handler runs, because mouseMoveEvent measures the drag distance from
    // this point.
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
