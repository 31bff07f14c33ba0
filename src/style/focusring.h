#pragma once

#include <QRectF>

class QPainter;
class QWidget;

// The keyboard focus ring of a control that paints itself, drawn inside
// `shape` (a rounded rectangle; radius half the width for a circle) while
// `widget` has the focus: the selection colour with a line of the window's
// colour inside it, so the ring reads on a swatch of any colour, its own
// included.
void paintFocusRing(QPainter &painter, const QWidget &widget, const QRectF &shape, qreal radius);
