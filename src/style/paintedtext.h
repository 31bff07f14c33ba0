#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

// A text a widget paints itself: what, where, in which colour and font. The
// widget paints from it, so what it reports is what shows.
struct PaintedText {
    QString text;
    QRect rect;
    QColor color;
    QFont font;
};
