#pragma once

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

// Another program's global shortcut: a client of its own that grabs a key
// with modifiers on the root window, and lets go when it ends.
class KeyHolder
{
public:
    KeyHolder(xcb_keysym_t keysym, uint16_t modifiers) : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *keycodes = xcb_key_symbols_get_keycode(symbols, keysym);
        if (keycodes && *keycodes) {
            xcb_generic_error_t *error = xcb_request_check(m_connection,
                                                           xcb_grab_key_checked(m_connection, false, root, modifiers,
                                                                                *keycodes, XCB_GRAB_MODE_ASYNC,
                                                                                XCB_GRAB_MODE_ASYNC));
            m_holds = !error;
            std::free(error);
        }
        std::free(keycodes);
        xcb_key_symbols_free(symbols);
    }
    ~KeyHolder() { xcb_disconnect(m_connection); }
    KeyHolder(const KeyHolder &) = delete;
    KeyHolder &operator=(const KeyHolder &) = delete;

    // The grab was granted.
    bool holds() const { return m_holds; }

private:
    xcb_connection_t *m_connection;
    bool m_holds = false;
};
