/*
 * Draws a two-line focus ring inside shape, only while the widget has focus: a 2 px highlight line
 * inset 1, then a 1.5 px window-colour line inset 2.75. Each corner radius shrinks by its inset,
 * not below zero.
 */
#include "focusring.h"

#include <QPainter>
#include <QWidget>

void paintFocusRing(QPainter &painter, const QWidget &widget, const QRectF &shape, qreal radius)
{
    if (!widget.hasFocus())
        return;
    const auto inset = [&](qreal by) {
        const qreal r = qMax<qreal>(radius - by, 0);
        painter.drawRoundedRect(shape.adjusted(by, by, -by, -by), r, r);
    };
    painter.save();
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    inset(1);
    painter.setPen(QPen(widget.palette().color(QPalette::Window), 1.5));
    inset(2.75);
    painter.restore();
}
