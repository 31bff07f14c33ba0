#include "x11desktopservices.h"

#include "magnifierwindowpool.h"
#include "x11globalshortcuts.h"
#include "x11screensampler.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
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

xcb_window_t rootWindow(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The source field of a window manager request: an application's own.
constexpr uint32_t fromApplication = 1;

// A request about `window` to the window manager (a client message to the
// root window).
void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// The X server time a startup id ends with ("..._TIME1234"); 0 without one.
uint32_t launchTime(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    bool isNumber = false;
    const uint time = at < 0 ? 0 : startupId.mid(at + 5).toUInt(&isNumber);
    return isNumber ? time : 0;
}

// A value in a startup message, quoted, its backslashes and quotes escaped.
QByteArray quotedValue(QByteArray value) { return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"'; }

// A message of the startup notification protocol: to the root window, as
// client messages of 20 bytes each (the first _NET_STARTUP_INFO_BEGIN, the
// rest _NET_STARTUP_INFO), the text ended by a NUL.
void sendStartupMessage(xcb_connection_t *c, xcb_window_t from, const QByteArray &message)
{
    const QByteArray text = message + '\0';
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    constexpr qsizetype pieceLength = 20;
    for (qsizetype at = 0; at < text.size(); at += pieceLength) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? begin : more;
        const QByteArray piece = text.mid(at, pieceLength);
        std::copy(piece.begin(), piece.end(), event.data.data8);
        xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
}

} // namespace

X11DesktopServices::X11DesktopServices() : m_magnifiers(std::make_shared<MagnifierWindowPool>()) { }

X11DesktopServices::~X11DesktopServices() = default;

std::unique_ptr<ScreenSampler> X11DesktopServices::createSampler()
{
    return std::make_unique<X11ScreenSampler>(m_magnifiers);
}

void X11DesktopServices::prepareSampler() { m_magnifiers->prepare(); }

std::unique_ptr<GlobalShortcuts> X11DesktopServices::createGlobalShortcuts(ShortcutStore &store)
{
    return std::make_unique<X11GlobalShortcuts>(store, m_shortcutConflicts);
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
    const auto id = xcb_window_t(window->winId());
    constexpr uint32_t everyDesktop = 0xFFFFFFFF;
    constexpr uint32_t add = 1;
    askWindowManager(c, id, atom(c, "_NET_WM_DESKTOP"), {everyDesktop, fromApplication});
    askWindowManager(c, id, atom(c, "_NET_WM_STATE"), {add, atom(c, "_NET_WM_STATE_ABOVE"), 0, fromApplication});
    xcb_flush(c);
}

void X11DesktopServices::bringForward(QWidget *window, const QByteArray &launchToken)
{
    xcb_connection_t *c = connection();
    if (!c || launchToken.isEmpty())
        return DesktopServices::bringForward(window, launchToken);
    window->show();
    window->raise();
    const auto id = xcb_window_t(window->winId());
    // Asked with the time of the launch, the window manager weighs the
    // activation against what the user did since the click that started
    // it, not against this program's last event, which may be long ago.
    if (const uint32_t time = launchTime(launchToken))
        askWindowManager(c, id, atom(c, "_NET_ACTIVE_WINDOW"), {fromApplication, time, 0});
    else
        window->activateWindow();
    sendStartupMessage(c, id, "remove: ID=" + quotedValue(launchToken));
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
