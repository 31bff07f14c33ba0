/*
 * Reads and moves the X pointer in root-window device pixels, and tells pointer motion among raw X
 * events, both core MotionNotify and X Input generic events. Each call looks up Qt's X connection
 * anew and gives nothing without one.
 */
#include "x11pointer.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The X Input extension's major opcode, which tags its events; 0 without it.
uint8_t inputOpcode(xcb_connection_t *c)
{
    // The static is set once for the process, from the connection of the first call.
    static const uint8_t opcode = [c] {
        constexpr char name[] = "XInputExtension";
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
            c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        const uint8_t result = reply && reply->present ? reply->major_opcode : 0;
        free(reply);
        return result;
    }();
    return opcode;
}

// X Input 2's event type for pointer motion.
constexpr uint16_t xiMotion = 6;

} // namespace

std::optional<QPoint> X11Pointer::position()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    std::optional<QPoint> at;
    // same_screen is false while the pointer is on another screen's root, and then no position is
    // given.
    if (reply && reply->same_screen)
        at = QPoint(reply->root_x, reply->root_y);
    free(reply);
    return at;
}

void X11Pointer::warp(QPoint to)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // With no source window the warp always happens, to absolute root coordinates.
    xcb_warp_pointer(c, XCB_NONE, rootWindow(c), 0, 0, 0, 0, int16_t(to.x()), int16_t(to.y()));
    xcb_flush(c);
}

bool X11Pointer::isMotion(const void *event)
{
    const auto *generic = static_cast<const xcb_generic_event_t *>(event);
    const uint8_t type = generic->response_type & ~0x80;
    if (type == XCB_MOTION_NOTIFY)
        return true;
    if (type != XCB_GE_GENERIC)
        return false;
    const auto *extension = static_cast<const xcb_ge_generic_event_t *>(event);
    xcb_connection_t *c = connection();
    // Generic events carry their extension's opcode, so only X Input's motion events count.
    return c && extension->extension == inputOpcode(c) && extension->event_type == xiMotion;
}
