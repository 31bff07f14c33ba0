/*
 * Holds the conflicting names and signals only on a real change. names() orders them by the full
 * action list, dropping any name not in that list.
 */
#include "shortcutconflicts.h"

#include "platform/shortcuttype.h"

QStringList ShortcutConflicts::names() const
{
    QStringList names = ShortcutTypes::all();
    names.removeIf([this](const QString &name) { return !m_names.contains(name); });
    return names;
}

void ShortcutConflicts::set(const QSet<QString> &names)
{
    if (names == m_names)
        return;
    m_names = names;
    emit changed();
}
