#pragma once

#include "platform/shortcuttype.h"

#include <QObject>

class DesktopServices;
class DesktopShortcutTriggers;
class ShortcutStore;

// The keys to show for each action wherever Tintora names them (the main
// window, the tray panel, the floating palette's list, the Shortcuts tab):
// the keys that start it. Where the desktop keeps the shortcuts, those it
// reports; where Tintora grabs them, the recorded ones; where the desktop's
// keyboard settings bind `tintora --action`, none, as Tintora cannot know
// them and recorded keys start nothing there. Follows every change.
class ShortcutHints : public QObject
{
    Q_OBJECT

public:
    ShortcutHints(const ShortcutStore &store, DesktopServices &desktop, QObject *parent = nullptr);

    // Empty while no keys start the action.
    QString text(const QString &name) const;
    QString text(ShortcutType type) const { return text(ShortcutTypes::shortcutName(type)); }
    // The desktop keeps the shortcuts and reports their keys.
    bool reportedByDesktop() const { return m_desktopTriggers; }
    // For the copy actions, where the desktop lets their copies reach the
    // clipboard only while Tintora's window has the keyboard, a note saying
    // so; empty otherwise.
    QString copyNote(ShortcutType type) const;
    // What the copy toast says for a copy by shortcut the desktop refused.
    static QString refusedCopyText();

signals:
    void changed();

private:
    const ShortcutStore &m_store;
    const DesktopShortcutTriggers *m_desktopTriggers;
    bool m_recordedKeysApply;
    bool m_copiesWithoutFocus;
};
