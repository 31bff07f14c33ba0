/*
 * Builds the trigger text from the combination's Qt key and modifiers. It is empty when the
 * combination has no Qt form or the key has no keysym name; otherwise the set modifiers come in
 * the fixed order CTRL, ALT, SHIFT, LOGO, then the key, so Shift+Ctrl+P gives "CTRL+SHIFT+p".
 */
#include "xdgshortcuttrigger.h"

#include "desktop/keysym.h"

#include <QStringList>

namespace XdgShortcutTrigger {

QString of(const KeyCombination &keys)
{
    const auto qt = keys.toQt();
    if (!qt)
        return {};
    // The keypad flag only steers the keysym lookup; it never becomes a modifier part.
    const QString key = Keysym::nameFromQt(qt->first, qt->second.testFlag(Qt::KeypadModifier));
    if (key.isEmpty())
        return {};
    static constexpr std::pair<Qt::KeyboardModifier, const char *> modifiers[] = {
        {Qt::ControlModifier, "CTRL"},
        {Qt::AltModifier, "ALT"},
        {Qt::ShiftModifier, "SHIFT"},
        {Qt::MetaModifier, "LOGO"},
    };
    QStringList parts;
    for (const auto &[modifier, name] : modifiers) {
        if (qt->second.testFlag(modifier))
            parts << QString::fromLatin1(name);
    }
    parts << key;
    return parts.join(u'+');
}

} // namespace XdgShortcutTrigger
