/*
 * Opens a second X connection of its own, asks the root window for property-change events, and
 * looks up the two startup-info atoms. received() drains pending events without blocking and hands
 * each client message to take(), which joins the pieces of each sending window into whole
 * messages. Completed messages accumulate, so each call returns everything seen since
 * construction.
 */
#pragma once

#include <QHash>
#include <QList>
#include <xcb/xcb.h>

// The startup notification messages another client of the display (the
// desktop's launcher) receives on the root window.
class StartupMessages
{
public:
    StartupMessages() : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        m_begin = atom("_NET_STARTUP_INFO_BEGIN");
        m_more = atom("_NET_STARTUP_INFO");
        // Flushed here so the event mask reaches the server before the test starts a launch.
        xcb_flush(m_connection);
    }
    ~StartupMessages() { xcb_disconnect(m_connection); }

    // Every whole message so far, in order.
    QList<QByteArray> received()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The mask clears the bit set on events delivered through SendEvent.
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
                take(*reinterpret_cast<xcb_client_message_event_t *>(event));
            free(event);
        }
        return m_messages;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    // Pieces of 20 bytes per sending window; a NUL ends the message.
    void take(const xcb_client_message_event_t &piece)
    {
        if (piece.type != m_begin && piece.type != m_more)
            return;
        // A begin piece drops any unfinished text from the same window.
        if (piece.type == m_begin)
            m_partial.remove(piece.window);
        const auto *bytes = reinterpret_cast<const char *>(piece.data.data8);
        // A piece holding 12 characters and then a NUL gives 12, ending the message; 20 bytes
        // without a NUL wait for more.
        const auto length = qsizetype(qstrnlen(bytes, 20));
        m_partial[piece.window].append(bytes, length);
        if (length < 20)
            m_messages << m_partial.take(piece.window);
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_begin = XCB_ATOM_NONE;
    xcb_atom_t m_more = XCB_ATOM_NONE;
    QHash<xcb_window_t, QByteArray> m_partial;
    QList<QByteArray> m_messages;
};
