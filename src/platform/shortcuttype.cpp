/*
 * Maps each shortcut action to the name its key combination is kept under, to the titles shown for
 * it, and to its quick-copy slot number, and lists those names in allCases order. fromName undoes
 * shortcutName by scanning allCases for a match, so the names must stay distinct for the round
 * trip to hold.
 */
#include "shortcuttype.h"

namespace ShortcutTypes {

QString shortcutName(ShortcutType type)
{
    switch (type) {
    case ShortcutType::foregroundColor: return QStringLiteral("foregroundColor");
    case ShortcutType::backgroundColor: return QStringLiteral("backgroundColor");
    case ShortcutType::alwaysOnTop: return QStringLiteral("alwaysOnTop");
    case ShortcutType::slot1: return QStringLiteral("slot1");
    case ShortcutType::slot2: return QStringLiteral("slot2");
    case ShortcutType::slot3: return QStringLiteral("slot3");
    case ShortcutType::slot4: return QStringLiteral("slot4");
    case ShortcutType::myPalette1: return QStringLiteral("myPalette1");
    case ShortcutType::myPalette2: return QStringLiteral("myPalette2");
    case ShortcutType::myPalette3: return QStringLiteral("myPalette3");
    case ShortcutType::myPalette4: return QStringLiteral("myPalette4");
    case ShortcutType::myPalette5: return QStringLiteral("myPalette5");
    }
    // Reached only for a value outside the enumerators, such as a cast integer; the empty name it
    // gives matches nothing in fromName.
    return {};
}

QString title(ShortcutType type)
{
    switch (type) {
    case ShortcutType::foregroundColor: return QStringLiteral("Pick Foreground Color");
    case ShortcutType::backgroundColor: return QStringLiteral("Pick Background Color");
    case ShortcutType::alwaysOnTop: return QStringLiteral("Toggle Always on Top");
    case ShortcutType::slot1:
    case ShortcutType::slot2:
    case ShortcutType::slot3:
    // The four slots share one title; fullTitle adds the number that tells them apart.
    case ShortcutType::slot4: return QStringLiteral("Copy");
    case ShortcutType::myPalette1: return QStringLiteral("My Palette 1");
    case ShortcutType::myPalette2: return QStringLiteral("My Palette 2");
    case ShortcutType::myPalette3: return QStringLiteral("My Palette 3");
    case ShortcutType::myPalette4: return QStringLiteral("My Palette 4");
    case ShortcutType::myPalette5: return QStringLiteral("My Palette 5");
    }
    return {};
}

QString fullTitle(ShortcutType type)
{
    const int slot = slotNumber(type);
    // For slot3, slotNumber gives 3 and the result is "Copy Slot 3"; any other action gets 0 and
    // falls back to title().
    return slot ? QStringLiteral("Copy Slot %1").arg(slot) : title(type);
}

int slotNumber(ShortcutType type)
{
    switch (type) {
    case ShortcutType::slot1: return 1;
    case ShortcutType::slot2: return 2;
    case ShortcutType::slot3: return 3;
    case ShortcutType::slot4: return 4;
    default: return 0;
    }
}

std::optional<ShortcutType> fromName(const QString &name)
{
    // The comparison is exact and case-sensitive: "slot1" gives slot1, but "Slot1" or "" gives
    // nothing.
    for (ShortcutType type : allCases) {
        if (shortcutName(type) == name)
            return type;
    }
    return std::nullopt;
}

QStringList all()
{
    QStringList names;
    // Follows allCases, so the names come in settings order.
    for (ShortcutType type : allCases)
        names << shortcutName(type);
    return names;
}

QStringList copySlots()
{
    // Built from shortcutName, so these names always agree with all() and fromName.
    return {shortcutName(ShortcutType::slot1), shortcutName(ShortcutType::slot2), shortcutName(ShortcutType::slot3),
            shortcutName(ShortcutType::slot4)};
}

QStringList myPalettes()
{
    return {shortcutName(ShortcutType::myPalette1), shortcutName(ShortcutType::myPalette2),
            shortcutName(ShortcutType::myPalette3), shortcutName(ShortcutType::myPalette4),
            shortcutName(ShortcutType::myPalette5)};
}

} // namespace ShortcutTypes
