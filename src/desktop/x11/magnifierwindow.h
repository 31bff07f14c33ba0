#pragma once

#include "color/colorvalue.h"

#include <QWidget>
#include <memory>
#include <optional>

class X11FrozenScreen;

// One screen's frozen image, full screen and above everything, with the
// loupe: a round, zoomed pixel grid around the pixel under the pointer, that
// pixel outlined, and its hex below. The X server shows the frozen image as
// the window's background, so mapping the window shows it at once; this
// program draws only the loupe, and moving it redraws only where it was and
// where it is.
class MagnifierWindow : public QWidget
{
    Q_OBJECT

public:
    MagnifierWindow();
    ~MagnifierWindow() override;

    // Made on `screen` ahead of a pick (hidden), with the loupe's font loaded.
    void prepare(QScreen *screen);
    // Covers `screen` with the frozen pixels from the next show on, without a
    // loupe.
    void freeze(QScreen *screen, std::unique_ptr<X11FrozenScreen> frozen);
    // Hides the window and lets the frozen pixels go.
    void thaw();

    // The colour of a device pixel of the capture; black outside it.
    ColorValue colorAt(QPoint pixel) const;
    // The screen in the root window's device pixels, where X11 reports the
    // pointer: Qt keeps a screen's origin in device pixels and divides only
    // its size by the scale factor.
    QRect deviceArea() const;
    // The device pixel the loupe is on; nothing hides it.
    void setLoupe(std::optional<QPoint> pixel);
    // Opening, in three steps: the pixels under the loupe, read from the
    // screen itself (null without a loupe); the server's copy of the screen;
    // the window shown with the loupe painted over those pixels, put on it in
    // the same batch of requests as the map, so both appear together.
    QImage screenUnderLoupe() const;
    void copyScreen() const;
    void showWithLoupe(const QImage &screenUnderLoupe);

signals:
    void pressed(Qt::MouseButton button);

protected:
    // Drawn by the server and by X11FrozenScreen::draw, not by Qt's painter.
    QPaintEngine *paintEngine() const override { return nullptr; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF circleAround(QPoint pixel) const;
    QRectF labelRect(QPoint pixel) const;
    QRect loupeBounds(QPoint pixel) const;
    QRect deviceRect(const QRect &logical) const;
    // The loupe painted over `pixels`, the frozen image in `area` (device
    // pixels); and the frozen image with the loupe put on the window.
    QImage render(QRect area, QImage pixels) const;
    void draw(QRect area);
    void paintLoupe(QPainter &painter, QPoint pixel, const QImage &around) const;

    std::unique_ptr<X11FrozenScreen> m_frozen;
    qreal m_ratio = 1;
    std::optional<QPoint> m_pixel;
    // Where the loupe is on the screen (device pixels); empty without one.
    QRect m_drawn;
};
