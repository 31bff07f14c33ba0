/*
 * Decides once, at construction, where an action's hint comes from: the desktop's reported
 * triggers if the desktop offers them, otherwise the store's recorded keys if Tintora grabs
 * shortcuts itself, otherwise nothing. changed is forwarded only from the chosen source, so with
 * no source it never fires.
 */
#include "shortcuthints.h"

#include "desktopservices.h"
#include "desktopshortcuttriggers.h"
#include "platform/shortcutstore.h"

ShortcutHints::ShortcutHints(const ShortcutStore &store, DesktopServices &desktop, QObject *parent)
    : QObject(parent),
      m_store(store),
      m_desktopTriggers(desktop.desktopShortcutTriggers()),
      m_recordedKeysApply(desktop.grabsGlobalShortcuts()),
      m_copiesWithoutFocus(desktop.copiesWithoutFocus())
{
    if (m_desktopTriggers)
        connect(m_desktopTriggers, &DesktopShortcutTriggers::changed, this, &ShortcutHints::changed);
    else if (m_recordedKeysApply)
        connect(&m_store, &ShortcutStore::combinationChanged, this, &ShortcutHints::changed);
}

QString ShortcutHints::text(const QString &name) const
{
    if (m_desktopTriggers)
        return m_desktopTriggers->description(name);
    return m_recordedKeysApply ? m_store.displayText(name) : QString();
}

QString ShortcutHints::copyNote(ShortcutType type) const
{
    // An action counts as a copy when it has a slot number or is one of the palette actions. Only
    // those get the note, and only where the desktop does not copy without focus.
    const bool copies = ShortcutTypes::slotNumber(type)
        || ShortcutTypes::myPalettes().contains(ShortcutTypes::shortcutName(type));
    return copies && !m_copiesWithoutFocus
        ? QStringLiteral("This desktop copies only while Tintora's window is in front")
        : QString();
}

QString ShortcutHints::refusedCopyText()
{
    return QStringLiteral("Not copied: bring Tintora's window to the front first");
}
