/*
 * Keeps the keys the desktop reports for each shortcut name. Both replace and update go through
 * set, which drops empty descriptions and emits changed only when the stored map really differs.
 */
#include "desktopshortcuttriggers.h"

void DesktopShortcutTriggers::replace(const QHash<QString, QString> &descriptions) { set(descriptions); }

void DesktopShortcutTriggers::update(const QHash<QString, QString> &descriptions)
{
    // Names given overwrite their old descriptions, and the names left out keep theirs.
    QHash<QString, QString> updated = m_descriptions;
    updated.insert(descriptions);
    set(updated);
}

void DesktopShortcutTriggers::set(QHash<QString, QString> descriptions)
{
    // A name without keys is the same as one left out.
    descriptions.removeIf([](QHash<QString, QString>::iterator entry) { return entry.value().isEmpty(); });
    if (descriptions == m_descriptions)
        return;
    m_descriptions = std::move(descriptions);
    emit changed();
}
