#include "x11desktopservices.h"

#include "x11globalshortcuts.h"
#include "x11screensampler.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

std::unique_ptr<ScreenSampler> X11DesktopServices::createSampler() { return std::make_unique<X11ScreenSampler>(); }

std::unique_ptr<GlobalShortcuts> X11DesktopServices::createGlobalShortcuts(ShortcutStore &store)
{
    return std::make_unique<X11GlobalShortcuts>(store);
}

bool X11DesktopServices::drawsTranslucentWindows() const
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    // A compositing manager owns this selection for its X screen; desktops
    // run one X screen across all monitors, screen 0.
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_get_selection_owner_reply_t *owner = atom
        ? xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)
        : nullptr;
    const bool composited = owner && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return composited;
}
