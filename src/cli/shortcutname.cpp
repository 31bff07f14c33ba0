/*
 * Accepts a shortcut name only when ShortcutTypes knows it; otherwise prints every allowed name as
 * an error and returns false.
 */
#include "shortcutname.h"

#include "console.h"
#include "platform/shortcuttype.h"

namespace ShortcutName {

bool check(const QString &name)
{
    if (ShortcutTypes::fromName(name))
        return true;
    Console::error(QStringLiteral("'%1' is no shortcut name; use one of %2")
                       .arg(name, ShortcutTypes::all().join(QStringLiteral(", "))));
    return false;
}

} // namespace ShortcutName
