/*
 * Maps a Qt key code, together with whether it came from the keypad, to an X keysym and the
 * keysym's name. Both public functions share one lookup, find. Keypad keys are looked up only in
 * their own table. Other keys go first through a table of named keys, then the function-key range,
 * then letters and digits.
 */
#include "keysym.h"

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include <optional>
#include <span>

namespace Keysym {
namespace {

// One table row: the Qt key, its keysym, and the keysym's name as the X headers spell it.
struct Entry {
    int qtKey;
    std::uint32_t keysym;
    const char *name;
};

// Searched only when keypad is true; a Qt key missing here gives nothing rather than the main
// keyboard's keysym.
constexpr Entry keypadKeys[] = {
    {Qt::Key_Enter, XK_KP_Enter, "KP_Enter"},
    {Qt::Key_Asterisk, XK_KP_Multiply, "KP_Multiply"},
    {Qt::Key_Plus, XK_KP_Add, "KP_Add"},
    {Qt::Key_Minus, XK_KP_Subtract, "KP_Subtract"},
    {Qt::Key_Period, XK_KP_Decimal, "KP_Decimal"},
    {Qt::Key_Slash, XK_KP_Divide, "KP_Divide"},
    {Qt::Key_Equal, XK_KP_Equal, "KP_Equal"},
    {Qt::Key_Clear, XK_KP_Begin, "KP_Begin"},
    {Qt::Key_0, XK_KP_0, "KP_0"},
    {Qt::Key_1, XK_KP_1, "KP_1"},
    {Qt::Key_2, XK_KP_2, "KP_2"},
    {Qt::Key_3, XK_KP_3, "KP_3"},
    {Qt::Key_4, XK_KP_4, "KP_4"},
    {Qt::Key_5, XK_KP_5, "KP_5"},
    {Qt::Key_6, XK_KP_6, "KP_6"},
    {Qt::Key_7, XK_KP_7, "KP_7"},
    {Qt::Key_8, XK_KP_8, "KP_8"},
    {Qt::Key_9, XK_KP_9, "KP_9"},
};

// Off the keypad, Qt::Key_Enter still maps to KP_Enter, and Qt::Key_Clear gives Clear where the
// keypad table gives KP_Begin.
constexpr Entry otherKeys[] = {
    {Qt::Key_Return, XK_Return, "Return"},
    {Qt::Key_Enter, XK_KP_Enter, "KP_Enter"},
    {Qt::Key_Tab, XK_Tab, "Tab"},
    {Qt::Key_Backspace, XK_BackSpace, "BackSpace"},
    {Qt::Key_Escape, XK_Escape, "Escape"},
    {Qt::Key_Delete, XK_Delete, "Delete"},
    {Qt::Key_Home, XK_Home, "Home"},
    {Qt::Key_End, XK_End, "End"},
    {Qt::Key_PageUp, XK_Prior, "Prior"},
    {Qt::Key_PageDown, XK_Next, "Next"},
    {Qt::Key_Left, XK_Left, "Left"},
    {Qt::Key_Right, XK_Right, "Right"},
    {Qt::Key_Up, XK_Up, "Up"},
    {Qt::Key_Down, XK_Down, "Down"},
    {Qt::Key_Help, XK_Help, "Help"},
    {Qt::Key_Clear, XK_Clear, "Clear"},
    {Qt::Key_Space, XK_space, "space"},
    {Qt::Key_Equal, XK_equal, "equal"},
    {Qt::Key_Minus, XK_minus, "minus"},
    {Qt::Key_BracketLeft, XK_bracketleft, "bracketleft"},
    {Qt::Key_BracketRight, XK_bracketright, "bracketright"},
    {Qt::Key_Apostrophe, XK_apostrophe, "apostrophe"},
    {Qt::Key_Semicolon, XK_semicolon, "semicolon"},
    {Qt::Key_Backslash, XK_backslash, "backslash"},
    {Qt::Key_Comma, XK_comma, "comma"},
    {Qt::Key_Slash, XK_slash, "slash"},
    {Qt::Key_Period, XK_period, "period"},
    {Qt::Key_QuoteLeft, XK_grave, "grave"},
};

struct Found {
    std::uint32_t keysym;
    QString name;
};

std::optional<Found> find(int qtKey, bool keypad)
{
    for (const Entry &entry : keypad ? std::span<const Entry>(keypadKeys) : std::span<const Entry>(otherKeys)) {
        if (entry.qtKey == qtKey)
            return Found{entry.keysym, QString::fromLatin1(entry.name)};
    }
    // Keypad keys stop at their table; function keys, letters and digits are read only for keys
    // off the keypad.
    if (keypad)
        return std::nullopt;
    // Function keys run consecutively in both Qt codes and keysyms: Qt::Key_F5 gives number 4,
    // keysym XK_F1 + 4 and the name F5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) {
        const int number = qtKey - Qt::Key_F1;
        return Found{XK_F1 + std::uint32_t(number), QStringLiteral("F%1").arg(number + 1)};
    }
    // Letters and digits share their codes with their keysyms; a letter
    // gives the capital, which lies on the same key as the small one.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return Found{std::uint32_t(qtKey), QString(QChar(qtKey)).toLower()};
    return std::nullopt;
}

} // namespace

// 0 when find returns nothing, so a key without a keysym can be told apart.
std::uint32_t fromQt(int qtKey, bool keypad)
{
    const auto found = find(qtKey, keypad);
    return found ? found->keysym : 0;
}

QString nameFromQt(int qtKey, bool keypad)
{
    const auto found = find(qtKey, keypad);
    return found ? found->name : QString();
}

} // namespace Keysym
