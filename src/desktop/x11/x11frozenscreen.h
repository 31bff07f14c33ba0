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
    // The root window's pixels in `deviceArea`; nothing without an X
    // connection or on a screen whose pixels are not 32-bit RGB.
    static std::unique_ptr<X11FrozenScreen> capture(QRect deviceArea);
    ~X11FrozenScreen();
    X11FrozenScreen(const X11FrozenScreen &) = delete;
    X11FrozenScreen &operator=(const X11FrozenScreen &) = delete;

    QSize size() const { return m_size; }
    // Pixels of the capture (its own coordinates), cut at its edges.
    QImage read(QRect area) const;
    // Makes the pixels the background of a window of the capture's size.
    void showAsBackground(quint32 window) const;
    // Leaves a window without a background (keeping no pixmap alive).
    static void removeBackground(quint32 window);
    // Has the server paint the background again over an area of the window.
    static void reveal(quint32 window, QRect area);
    // Puts an image on a window.
    static void draw(quint32 window, const QImage &image, QPoint at);

private:
    X11FrozenScreen(quint32 pixmap, QSize size) : m_pixmap(pixmap), m_size(size) { }

    quint32 m_pixmap;
    QSize m_size;
};
