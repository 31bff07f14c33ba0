// Says which keys and pointer buttons the X server holds down, and fails when
// any is: a test that leaves one held (a press whose release never came) lets
// the window manager keep the keyboard, or with Alt held close whatever takes
// focus next, and every later test on the server goes wrong in ways that
// point elsewhere.
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "heldinput: cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto *keymap = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    auto *pointer = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!keymap || !pointer) {
        std::fprintf(stderr, "heldinput: the X server did not answer\n");
        return 2;
    }
    int held = 0;
    for (int code = 0; code < 256; ++code) {
        if (keymap->keys[code / 8] & (1 << (code % 8))) {
            std::fprintf(stderr, "%skeycode %d", held++ ? ", " : "held down: ", code);
        }
    }
    const uint16_t buttons[] = {XCB_KEY_BUT_MASK_BUTTON_1, XCB_KEY_BUT_MASK_BUTTON_2, XCB_KEY_BUT_MASK_BUTTON_3,
                                XCB_KEY_BUT_MASK_BUTTON_4, XCB_KEY_BUT_MASK_BUTTON_5};
    for (int i = 0; i < 5; ++i) {
        if (pointer->mask & buttons[i])
            std::fprintf(stderr, "%spointer button %d", held++ ? ", " : "held down: ", i + 1);
    }
    if (held)
        std::fprintf(stderr, "\n");
    std::free(keymap);
    std::free(pointer);
    xcb_disconnect(connection);
    return held ? 1 : 0;
}
