#pragma once

#include <QImage>
#include <QRect>
#include <memory>

// A screen's pixels at one moment, kept by the X server in a pixmap: copied
// there without passing through this program, shown as a window's background
// by the server itself, and read back a small area at a time.
class X11FrozenScreen
{
public:
    // A pixmap for the root window's pixels in `deviceArea`, the screen's
    // place in device pixels; nothing without an X connection or on a screen
    // whose pixels are not 32-bit RGB.
    static std::unique_ptr<X11FrozenScreen> create(QRect deviceArea);
    ~X11FrozenScreen();
    X11FrozenScreen(const X11FrozenScreen &) = delete;
    X11FrozenScreen &operator=(const X11FrozenScreen &) = delete;

    QRect deviceArea() const { return m_area; }
    // Has the server copy the screen's pixels as they are now. It goes on
    // with that while this program does other work, until a request that
    // waits for an answer.
    void copyScreen() const;
    // Pixels of the copy (its own coordinates), cut at its edges.
    QImage read(QRect area) const;
    // The same pixels read from the screen itself, which shows them until a
    // window covers it; a read that need not wait for the copy.
    QImage readScreen(QRect area) const;
    // Makes the pixels the background of a window of the capture's size.
    void showAsBackground(quint32 window) const;
    // Leaves a window without a background (keeping no pixmap alive).
    static void removeBackground(quint32 window);
    // Has the server paint the background again over an area of the window.
    static void reveal(quint32 window, QRect area);
    // Puts an image on a window.
    static void draw(quint32 window, const QImage &image, QPoint at);

private:
    X11FrozenScreen(quint32 pixmap, QRect area) : m_pixmap(pixmap), m_area(area) { }
    QImage readFrom(quint32 drawable, QRect area, QPoint offset) const;

    quint32 m_pixmap;
    QRect m_area;
};
