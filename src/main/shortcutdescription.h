#pragma once

#include <QString>

// What a screen reader says of a shortcut hint a control shows: the same
// keys, or nothing when none are assigned.
inline QString shortcutDescription(const QString &displayText)
{
    return displayText.isEmpty() ? QString() : QStringLiteral("Shortcut: ") + displayText;
}
