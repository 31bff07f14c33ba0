// Moves the compositor's pointer and clicks, as a mouse would, through the
// wlroots virtual pointer protocol (Wayland gives clients no other way):
//
//   tintora_virtualpointer move X Y     the pointer to X,Y of the output layout
//   tintora_virtualpointer click X Y    there, then a left click
//   tintora_virtualpointer hold         a pointer that stays plugged in until the
//                                       compositor ends
//
// A compositor offers clients a pointer only while it has a pointing device,
// and a client binds it only once told; a pointer that appeared just for a
// click would come and go before any client could take the click. So a
// session keeps one held from its start, as a desktop has a mouse.
//
// Exits 0 once the compositor has taken the events, 1 with one line otherwise.
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

// The outputs' bounding box: absolute positions are fractions of it.
struct Layout {
    int left, top, right, bottom;
};

struct Globals {
    struct zwlr_virtual_pointer_manager_v1 *manager;
    struct wl_seat *seat;
    struct Layout layout;
    int outputX, outputY;
};

static void outputGeometry(void *data, struct wl_output *output, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t subpixel, const char *make, const char *model, int32_t transform)
{
    (void)output, (void)width, (void)height, (void)subpixel, (void)make, (void)model, (void)transform;
    struct Globals *globals = data;
    globals->outputX = x;
    globals->outputY = y;
}

static void outputMode(void *data, struct wl_output *output, uint32_t flags, int32_t width, int32_t height,
                       int32_t refresh)
{
    (void)output, (void)refresh;
    struct Globals *globals = data;
    if (!(flags & WL_OUTPUT_MODE_CURRENT))
        return;
    struct Layout *layout = &globals->layout;
    const int right = globals->outputX + width, bottom = globals->outputY + height;
    if (layout->right <= layout->left) {
        *layout = (struct Layout){globals->outputX, globals->outputY, right, bottom};
        return;
    }
    layout->left = globals->outputX < layout->left ? globals->outputX : layout->left;
    layout->top = globals->outputY < layout->top ? globals->outputY : layout->top;
    layout->right = right > layout->right ? right : layout->right;
    layout->bottom = bottom > layout->bottom ? bottom : layout->bottom;
}

static void outputIgnored(void *data, struct wl_output *output) { (void)data, (void)output; }
static void outputScale(void *data, struct wl_output *output, int32_t factor)
{
    (void)data, (void)output, (void)factor;
}

static const struct wl_output_listener outputListener = {
    .geometry = outputGeometry,
    .mode = outputMode,
    .done = outputIgnored,
    .scale = outputScale,
};

static void announced(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    (void)version;
    struct Globals *globals = data;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0) {
        struct wl_output *output = wl_registry_bind(registry, name, &wl_output_interface, 1);
        wl_output_add_listener(output, &outputListener, globals);
    }
}

static void withdrawn(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registryListener = {.global = announced, .global_remove = withdrawn};

static int usage(void)
{
    fputs("usage: tintora_virtualpointer move|click X Y | hold\n", stderr);
    return 2;
}

static int readCoordinate(const char *text, int *value)
{
    char *end = NULL;
    const long parsed = strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 100000)
        return 0;
    *value = (int)parsed;
    return 1;
}

int main(int argc, char **argv)
{
    int x = 0, y = 0;
    const int hold = argc == 2 && strcmp(argv[1], "hold") == 0;
    if (!hold
        && (argc != 4 || (strcmp(argv[1], "move") != 0 && strcmp(argv[1], "click") != 0) || !readCoordinate(argv[2], &x)
            || !readCoordinate(argv[3], &y)))
        return usage();
    const int click = strcmp(argv[1], "click") == 0;

    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fputs("tintora_virtualpointer: cannot connect to the Wayland display\n", stderr);
        return 1;
    }
    struct Globals globals = {0};
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    // The globals, then the outputs' geometry and modes.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        fputs("tintora_virtualpointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n", stderr);
        wl_display_disconnect(display);
        return 1;
    }
    if (hold) {
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
        while (wl_display_dispatch(display) >= 0) { }
        return 0;
    }
    const struct Layout layout = globals.layout;
    if (x < layout.left || y < layout.top || x >= layout.right || y >= layout.bottom) {
        fprintf(stderr, "tintora_virtualpointer: %d,%d is outside the outputs (%d,%d to %d,%d)\n", x, y, layout.left,
                layout.top, layout.right, layout.bottom);
        wl_display_disconnect(display);
        return 1;
    }

    struct zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager,
                                                                                                     globals.seat);
    const uint32_t width = (uint32_t)(layout.right - layout.left), height = (uint32_t)(layout.bottom - layout.top);
    zwlr_virtual_pointer_v1_motion_absolute(pointer, 0, (uint32_t)(x - layout.left), (uint32_t)(y - layout.top), width,
                                            height);
    zwlr_virtual_pointer_v1_frame(pointer);
    if (click) {
        zwlr_virtual_pointer_v1_button(pointer, 0, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        zwlr_virtual_pointer_v1_button(pointer, 0, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    // Taken by the compositor before the device goes away.
    const int delivered = wl_display_roundtrip(display) >= 0;
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    if (!delivered) {
        fputs("tintora_virtualpointer: the compositor closed the connection\n", stderr);
        return 1;
    }
    return 0;
}
