/*
 * Grabs the keys of named shortcuts on every X root window and runs each name's handler when its
 * key is released. setHandler() and store changes call regrab(). regrab() turns names into
 * keycode-and-modifier keys through keysOf(), drops grabs no longer wanted, and sends new grabs in
 * every lock variant. It then checks the plain grabs, and names whose keys another program holds
 * go to the conflicts object and to registrationFailed. The native event filter hands key events
 * on roots to keyPressed() and keyReleased(), which pair them through m_pressed. A keyboard
 * mapping change rereads the modifier masks and grabs everything anew.
 */
#include "x11globalshortcuts.h"

#include "desktop/keysym.h"
#include "desktop/shortcutconflicts.h"
#include "platform/log.h"
#include "platform/shortcutstore.h"

#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb_keysyms.h>

#define XK_MISCELLANY
#include <X11/keysymdef.h>

namespace {

bool isAnyOf(xcb_keysym_t keysym, std::initializer_list<xcb_keysym_t> list)
{
    return std::find(list.begin(), list.end(), keysym) != list.end();
}

} // namespace

X11GlobalShortcuts::X11GlobalShortcuts(ShortcutStore &store, ShortcutConflicts &conflicts, QObject *parent)
    : GlobalShortcuts(parent),
      m_store(store),
      m_conflicts(&conflicts),
      m_connection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
      m_keySymbols(xcb_key_symbols_alloc(m_connection))
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem; xcb_screen_next(&it))
        m_roots << it.data->root;
    readModifierMasks();
    // Installed so that events reach nativeEventFilter().
    qApp->installNativeEventFilter(this);
    // Only a change to a name that has a handler can alter the grabs.
    connect(&m_store, &ShortcutStore::combinationChanged, this, [this](const QString &name) {
        if (m_handlers.contains(name))
            regrab();
    });
}

X11GlobalShortcuts::~X11GlobalShortcuts()
{
    qApp->removeNativeEventFilter(this);
    // Flushing sends the ungrabs at once, since no later request may carry them out.
    ungrabAll();
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_keySymbols);
}

void X11GlobalShortcuts::setHandler(const QString &name, std::function<void()> handler)
{
    // An empty function removes the name, and its key is ungrabbed unless another name shares it.
    if (handler)
        m_handlers.insert(name, std::move(handler));
    else
        m_handlers.remove(name);
    regrab();
}

void X11GlobalShortcuts::readModifierMasks()
{
    auto *reply = xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    // Without a reply the default masks stay: Alt on Mod1, Super on Mod4 and Num Lock on Mod2.
    if (!reply)
        return;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    // The eight modifier rows are Shift, Lock, Control and Mod1 to Mod5, and a row's index is its
    // bit. Num_Lock in row 4 gives mask 1<<4, which is Mod2.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
            // Keycode 0 marks an unused slot in a row.
            if (keycode == 0)
                continue;
            // Column 0 is the keysym the key gives without modifiers.
            const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(m_keySymbols, keycode, 0);
            const auto mask = uint16_t(1 << modifier);
            if (keysym == XK_Num_Lock)
                m_numLockMask = mask;
            else if (isAnyOf(keysym, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}))
                m_altMask = mask;
            else if (isAnyOf(keysym, {XK_Super_L, XK_Super_R}))
                m_superMask = mask;
        }
    }
    std::free(reply);
}

QList<uint16_t> X11GlobalShortcuts::lockVariants() const
{
    // A grab matches only exactly these modifiers, so Num Lock and Caps Lock
    // being on needs grabs of their own.
    return {0, XCB_MOD_MASK_LOCK, m_numLockMask, uint16_t(m_numLockMask | XCB_MOD_MASK_LOCK)};
}

QList<X11GlobalShortcuts::Key> X11GlobalShortcuts::keysOf(const QString &name, QString *reason) const
{
    const auto combination = m_store.combination(name);
    if (!combination)
        return {};
    const auto qt = combination->toQt();
    // The keypad flag chooses between a keypad keysym and the main one. No Qt key, or no keysym
    // for it, ends with a reason.
    const xcb_keysym_t keysym = qt ? Keysym::fromQt(qt->first, qt->second.testFlag(Qt::KeypadModifier)) : 0;
    if (keysym == 0) {
        *reason = QStringLiteral("%1 is no key of this desktop").arg(combination->displayText());
        return {};
    }
    uint16_t modifiers = 0;
    if (qt->second.testFlag(Qt::ControlModifier))
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (qt->second.testFlag(Qt::ShiftModifier))
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (qt->second.testFlag(Qt::AltModifier))
        modifiers |= m_altMask;
    if (qt->second.testFlag(Qt::MetaModifier))
        modifiers |= m_superMask;

    QList<Key> keys;
    // One keysym may sit on several keycodes; each becomes a Key. The list xcb returns ends at
    // XCB_NO_SYMBOL and is released with free().
    xcb_keycode_t *keycodes = xcb_key_symbols_get_keycode(m_keySymbols, keysym);
    for (const xcb_keycode_t *k = keycodes; k && *k != XCB_NO_SYMBOL; ++k)
        keys << Key{*k, modifiers};
    std::free(keycodes);
    if (keys.isEmpty())
        *reason = QStringLiteral("the keyboard has no key for %1").arg(combination->displayText());
    return keys;
}

void X11GlobalShortcuts::regrab()
{
    // Names that share a combination share a Key, and all of them fire on it.
    QHash<Key, QStringList> wanted;
    QHash<QString, QString> failures;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        QString reason;
        for (const Key &key : keysOf(it.key(), &reason))
            wanted[key] << it.key();
        if (!reason.isEmpty())
            failures.insert(it.key(), reason);
    }

    const QList<uint16_t> variants = lockVariants();
    // Keys no longer wanted are ungrabbed in every variant on every root.
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (wanted.contains(it.key()))
            continue;
        for (xcb_window_t root : std::as_const(m_roots)) {
            for (uint16_t variant : variants)
                xcb_ungrab_key(m_connection, it.key().keycode, root, it.key().modifiers | variant);
        }
    }

    // All new grabs go out first, so the answers cost one round trip.
    QHash<Key, QList<xcb_void_cookie_t>> baseGrabs;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        // Keys already held are not grabbed again and have no cookies, so the check below keeps
        // them.
        if (m_grabs.contains(it.key()))
            continue;
        for (xcb_window_t root : std::as_const(m_roots)) {
            for (uint16_t variant : variants) {
                // A checked request keeps its error for xcb_request_check(). The server refuses a
                // grab that another client already holds.
                const auto cookie = xcb_grab_key_checked(m_connection, false, root, it.key().modifiers | variant,
                                                         it.key().keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                // Only the plain grab decides: a lock variant another program
                // holds costs just that variant.
                if (variant == 0)
                    baseGrabs[it.key()] << cookie;
            }
        }
    }
    QHash<Key, QStringList> grabs;
    QSet<QString> heldElsewhere;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        bool taken = false;
        // A failure of the plain grab on any root makes the key taken.
        for (const xcb_void_cookie_t &cookie : baseGrabs.value(it.key())) {
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                taken = true;
                std::free(error);
            }
        }
        if (!taken) {
            grabs.insert(it.key(), it.value());
            continue;
        }
        // The lock variants that did succeed are released too, so no key stays partly held.
        for (xcb_window_t root : std::as_const(m_roots)) {
            for (uint16_t variant : variants)
                xcb_ungrab_key(m_connection, it.key().keycode, root, it.key().modifiers | variant);
        }
        for (const QString &name : it.value()) {
            failures.insert(name, QStringLiteral("%1 is taken by another program").arg(m_store.displayText(name)));
            heldElsewhere.insert(name);
        }
    }
    xcb_flush(m_connection);
    m_grabs = grabs;
    // m_conflicts is a QPointer, null once the conflicts object is gone.
    if (m_conflicts)
        m_conflicts->set(heldElsewhere);

    // Only new or changed reasons are logged and emitted; a reason that repeats stays quiet, and
    // one that ends emits nothing.
    const QHash<QString, QString> previous = std::exchange(m_failures, failures);
    for (auto it = m_failures.cbegin(); it != m_failures.cend(); ++it) {
        if (previous.value(it.key()) != it.value()) {
            Log::failure(QStringLiteral("X11GlobalShortcuts: %1: %2").arg(it.key(), it.value()));
            emit registrationFailed(it.key(), it.value());
        }
    }
}

void X11GlobalShortcuts::ungrabAll()
{
    for (xcb_window_t root : std::as_const(m_roots))
        xcb_ungrab_key(m_connection, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY);
    m_grabs.clear();
    m_pressed.clear();
}

bool X11GlobalShortcuts::isRoot(xcb_window_t window) const { return m_roots.contains(window); }

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client; masking it lets those match too.
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS: {
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        // Grabbed keys report on the root; keys for the application's own windows stay with Qt.
        if (!isRoot(key->event))
            return false;
        keyPressed(key->detail, key->state, key->time);
        return true;
    }
    case XCB_KEY_RELEASE: {
        auto *key = reinterpret_cast<xcb_key_release_event_t *>(event);
        if (!isRoot(key->event))
            return false;
        keyReleased(key->detail, key->time);
        return true;
    }
    case XCB_MAPPING_NOTIFY: {
        auto *mapping = reinterpret_cast<xcb_mapping_notify_event_t *>(event);
        // A pointer button mapping leaves the keys alone.
        if (mapping->request == XCB_MAPPING_POINTER)
            return false;
        // Keys may sit on other keycodes now, and modifiers on other bits.
        xcb_refresh_keyboard_mapping(m_keySymbols, mapping);
        ungrabAll();
        readModifierMasks();
        regrab();
        // Returning false lets Qt see the mapping change as well.
        return false;
    }
    default: return false;
    }
}

void X11GlobalShortcuts::keyPressed(xcb_keycode_t keycode, uint16_t state, xcb_timestamp_t time)
{
    if (m_firedRelease == std::pair(keycode, time))
        return;
    // Lock bits are dropped so every lock variant finds one Key. A state of Control|Mod2 with Num
    // Lock on Mod2 looks up Control alone.
    const uint16_t relevant = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | m_altMask | m_superMask;
    const QStringList names = m_grabs.value(Key{keycode, uint16_t(state & relevant)});
    if (!names.isEmpty())
        m_pressed.insert(keycode, names);
}

bool X11GlobalShortcuts::isDown(xcb_keycode_t keycode) const
{
    auto *reply = xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr);
    // The keymap is a bitmap with bit keycode%8 in byte keycode/8; keycode 38 is bit 6 of byte 4.
    // The reply costs a round trip.
    const bool down = reply && (reply->keys[keycode / 8] & (1 << (keycode % 8)));
    std::free(reply);
    return down;
}

void X11GlobalShortcuts::keyReleased(xcb_keycode_t keycode, xcb_timestamp_t time)
{
    // Auto-repeat sends a release and a press with one time stamp while the
    // key stays down; the server has handled both before it answers this
    // question, so only a key that is really up counts as released. When the
    // key went up after the repeat but before this question, the repeat's
    // press is still to come: keyPressed() knows it by its time stamp.
    if (!m_pressed.contains(keycode) || isDown(keycode))
        return;
    m_firedRelease = std::pair(keycode, time);
    // take() removes the entry, so a second release of the same key fires nothing.
    const QStringList names = m_pressed.take(keycode);
    const QPointer<X11GlobalShortcuts> alive(this);
    for (const QString &name : names) {
        // A handler may change the handlers, or end this object.
        const auto handler = m_handlers.value(name);
        if (handler)
            handler();
        if (!alive)
            return;
    }
}
