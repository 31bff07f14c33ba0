/*
 * Keeps the root window's pixels for one screen area in an X server pixmap, and moves pixels
 * between the server and QImages. create() makes the pixmap only when the root's pixels match
 * Format_RGB32, so reads can wrap reply bytes directly. copyScreen() fills the pixmap. read() and
 * readScreen() fetch rectangles through readFrom(), from the pixmap or from the live root. The
 * static helpers act on any window: they set or clear its background, have the server repaint it,
 * or upload an image. Every call looks up Qt's X connection anew and does nothing without one.
 */
#include "x11frozenscreen.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_screen_t *rootScreen(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data; }

// Whether the root's pixels are 32-bit words in this machine's byte order,
// as QImage::Format_RGB32 holds them.
bool holdsRgb32(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const uint8_t depth = rootScreen(c)->root_depth;
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // The server's byte order must be this machine's, so each 32-bit pixel reads as one native
    // word.
    if (setup->image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    // The first pixmap format for the root's depth decides. Depth 24 passes only when padded to 32
    // bits per pixel, which gives RGB32's four bytes per pixel.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return (depth == 24 || depth == 32) && format.data->bits_per_pixel == 32;
    }
    return false;
}

} // namespace

std::unique_ptr<X11FrozenScreen> X11FrozenScreen::create(QRect deviceArea)
{
    xcb_connection_t *c = connection();
    if (!c || deviceArea.isEmpty() || !holdsRgb32(c))
        return nullptr;
    const xcb_screen_t *screen = rootScreen(c);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The pixmap takes the root's depth because CopyArea needs source and destination of the same
    // depth.
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, uint16_t(deviceArea.width()),
                      uint16_t(deviceArea.height()));
    return std::unique_ptr<X11FrozenScreen>(new X11FrozenScreen(pixmap, deviceArea));
}

void X11FrozenScreen::copyScreen() const
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_screen_t *screen = rootScreen(c);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // Windows on the root are part of the screen.
    const uint32_t includeInferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    // The GC is made on the pixmap so it suits it as the destination of the copy.
    xcb_create_gc(c, gc, m_pixmap, XCB_GC_SUBWINDOW_MODE, &includeInferiors);
    // The source starts at the screen's place on the root and the destination at 0,0. A screen at
    // (1920,0) sized 1920x1080 fills the pixmap from root pixels 1920..3839 by 0..1079.
    xcb_copy_area(c, screen->root, m_pixmap, gc, int16_t(m_area.x()), int16_t(m_area.y()), 0, 0,
                  uint16_t(m_area.width()), uint16_t(m_area.height()));
    xcb_free_gc(c, gc);
    // Flushing sends the requests without waiting for any reply.
    xcb_flush(c);
}

X11FrozenScreen::~X11FrozenScreen()
{
    if (xcb_connection_t *c = connection()) {
        xcb_free_pixmap(c, m_pixmap);
        xcb_flush(c);
    }
}

QImage X11FrozenScreen::read(QRect area) const { return readFrom(m_pixmap, area, {}); }

QImage X11FrozenScreen::readScreen(QRect area) const
{
    xcb_connection_t *c = connection();
    // The offset maps the capture's own coordinates onto the root, so read() and readScreen() take
    // the same rectangles.
    return c ? readFrom(rootScreen(c)->root, area, m_area.topLeft()) : QImage();
}

QImage X11FrozenScreen::readFrom(quint32 drawable, QRect area, QPoint offset) const
{
    // Clips to the capture's size: (1900,10,40,40) on a 1920-wide capture becomes (1900,10,20,40).
    area &= QRect(QPoint(0, 0), m_area.size());
    xcb_connection_t *c = connection();
    if (!c || area.isEmpty())
        return {};
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(area.x() + offset.x()),
                      int16_t(area.y() + offset.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr);
    QImage image;
    // The stride is width*4, as 32 bits per pixel gives. copy() detaches the image from the reply
    // buffer before it is freed.
    if (reply && xcb_get_image_data_length(reply) >= area.width() * area.height() * 4) {
        image = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32)
                    .copy();
    }
    free(reply);
    return image;
}

void X11FrozenScreen::showAsBackground(quint32 window) const
{
    if (xcb_connection_t *c = connection())
        xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &m_pixmap);
}

void X11FrozenScreen::removeBackground(quint32 window)
{
    if (xcb_connection_t *c = connection()) {
        const uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &none);
    }
}

void X11FrozenScreen::reveal(quint32 window, QRect area)
{
    if (xcb_connection_t *c = connection()) {
        xcb_clear_area(c, 0, window, int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                       uint16_t(area.height()));
    }
}

void X11FrozenScreen::draw(quint32 window, const QImage &image, QPoint at)
{
    xcb_connection_t *c = connection();
    if (!c || image.isNull())
        return;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const xcb_screen_t *screen = rootScreen(c);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    // In bands of rows that each fit in one request.
    const uint32_t maximum = xcb_get_maximum_request_length(c) * 4 - 64;
    // At least one row goes out per request, even when one row alone is longer than the limit.
    const int rowsPerBand = std::max(1, int(maximum / uint32_t(pixels.bytesPerLine())));
    for (int top = 0; top < pixels.height(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, pixels.height() - top);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(pixels.width()), uint16_t(rows),
                      int16_t(at.x()), int16_t(at.y() + top), 0, screen->root_depth,
                      uint32_t(rows * pixels.bytesPerLine()), pixels.constScanLine(top));
    }
    xcb_free_gc(c, gc);
    xcb_flush(c);
}
