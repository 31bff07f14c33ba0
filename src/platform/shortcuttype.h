#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The twelve global shortcut actions, in their settings order.
enum class ShortcutType {
    foregroundColor,
    backgroundColor,
    alwaysOnTop,
    slot1,
    slot2,
    slot3,
    slot4,
    myPalette1,
    myPalette2,
    myPalette3,
    myPalette4,
    myPalette5,
};

namespace ShortcutTypes {

inline constexpr std::array<ShortcutType, 12> allCases = {
    ShortcutType::foregroundColor, ShortcutType::backgroundColor, ShortcutType::alwaysOnTop, ShortcutType::slot1,
    ShortcutType::slot2,           ShortcutType::slot3,           ShortcutType::slot4,       ShortcutType::myPalette1,
    ShortcutType::myPalette2,      ShortcutType::myPalette3,      ShortcutType::myPalette4,  ShortcutType::myPalette5,
};

// The name under which the shortcut's key combination is kept.
QString shortcutName(ShortcutType type);
// What the action is called where shortcuts are listed ("Copy" for the four
// quick-copy slots, whose format is shown beside it).
QString title(ShortcutType type);
// The title where nothing beside it tells the quick-copy slots apart
// ("Copy Slot 1"), as a screen reader or the desktop's shortcut list has it.
QString fullTitle(ShortcutType type);
// 1 to 4 for the four quick-copy slots, 0 for every other action.
int slotNumber(ShortcutType type);
std::optional<ShortcutType> fromName(const QString &name);

// The twelve names in order, the four quick-copy slot names and the five
// My Palette names.
QStringList all();
QStringList copySlots();
QStringList myPalettes();

} // namespace ShortcutTypes
