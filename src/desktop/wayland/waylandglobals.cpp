#include "waylandglobals.h"

#include <wayland-client.h>

QStringList waylandGlobals()
{
    // A socket handed over in WAYLAND_SOCKET belongs to the toolkit; without
    // WAYLAND_DISPLAY no compositor was named (libwayland would guess one).
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {};
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return {};
    QStringList names;
    static const wl_registry_listener listener{
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            *static_cast<QStringList *>(data) << QString::fromLatin1(interface);
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &names);
    if (wl_display_roundtrip(display) < 0)
        names.clear();
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return names;
}
