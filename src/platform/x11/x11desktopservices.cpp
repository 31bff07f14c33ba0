#include "x11desktopservices.h"

#include "x11globalshortcuts.h"
#include "x11screensampler.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name),
                                                           nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

} // namespace

std::unique_ptr<ScreenSampler> X11DesktopServices::createSampler() { return std::make_unique<X11ScreenSampler>(); }

std::unique_ptr<GlobalShortcuts> X11DesktopServices::createGlobalShortcuts(ShortcutStore &store)
{
    return std::make_unique<X11GlobalShortcuts>(store);
}

void X11DesktopServices::keepAboveOnEveryWorkspace(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    // The window manager's requests for a shown window: desktop "all", and
    // the "above" state again. The toolkit sets that state only while the
    // window is unmapped; shown again at once after hiding, the window
    // manager sometimes still held the old state and dropped it.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto request = [&](xcb_atom_t type, uint32_t first, uint32_t second) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window->winId());
        event.type = type;
        event.data.data32[0] = first;
        event.data.data32[1] = second;
        // From an application (not a pager).
        event.data.data32[3] = 1;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    };
    constexpr uint32_t everyDesktop = 0xFFFFFFFF;
    constexpr uint32_t add = 1;
    request(atom(c, "_NET_WM_DESKTOP"), everyDesktop, 1);
    request(atom(c, "_NET_WM_STATE"), add, atom(c, "_NET_WM_STATE_ABOVE"));
    xcb_flush(c);
}

bool X11DesktopServices::drawsTranslucentWindows() const
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // A compositing manager owns this selection for its X screen; desktops
    // run one X screen across all monitors, screen 0.
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, "_NET_WM_CM_S0")), nullptr);
    const bool composited = owner && owner->owner != XCB_NONE;
    free(owner);
    return composited;
}
