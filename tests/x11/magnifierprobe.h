#pragma once

#include <QApplication>
#include <QColor>
#include <QPoint>
#include <QWidget>
#include <xcb/xcb.h>

// What the X11 magnifier tests look at: the screen itself, as the server
// shows it, and the magnifier window of this process.

// What the screen shows at a device pixel, windows included.
inline QColor screenColorAt(QPoint pixel)
{
    xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(pixel.x()), int16_t(pixel.y()), 1, 1, ~0u),
        nullptr);
    QColor color;
    if (reply && xcb_get_image_data_length(reply) >= 4)
        color = QColor(QRgb(*reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply)) & 0xFFFFFF));
    free(reply);
    return color;
}

// The magnifier while it is shown.
inline QWidget *magnifier()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == u"Tintora Magnifier" && widget->isVisible())
            return widget;
    }
    return nullptr;
}
