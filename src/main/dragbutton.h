#pragma once

#include "color/colorvalue.h"

#include <QAbstractButton>
#include <QPoint>

class QPainter;

// A colour that is clicked and dragged alike (a history swatch, a preview
// box, a chip): a press released in place is a click, one that moves past
// the desktop's drag distance drags the text out instead. It can be reached
// with Tab and pressed with Space, but a click leaves the focus where it is.
class DragButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit DragButton(QWidget *parent = nullptr);

protected:
    // What a drag carries, and the colour of its chip under the pointer.
    virtual QString dragText() const = 0;
    virtual ColorValue dragColor() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition;
};
