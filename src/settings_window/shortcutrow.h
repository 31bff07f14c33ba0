#pragma once

#include "platform/shortcuttype.h"

#include <QColor>
#include <QWidget>

class CopyChoicePicker;
class DesktopServices;
class QLabel;
class QToolButton;
class QVBoxLayout;
class SettingsManager;
class ShortcutConflicts;
class ShortcutHints;
class ShortcutRecorder;
struct ThemeColors;

// One global shortcut: its action, for the four quick-copy slots what the
// slot copies (a notation or a format, under the title), and at the far end the recorder of its keys.
// Where the desktop keeps the shortcuts, the keys it reports (`hints`) are
// shown under the action instead, read only; where its keyboard
// settings bind them, the command to bind is, with a button that copies it.
// Recorded keys another program holds are marked as such under the action,
// and so are copies the desktop lets through only while Tintora is in front.
// An action the desktop makes pointless (always on top, where it stacks the
// windows) says so instead of offering keys.
class ShortcutRow : public QWidget
{
    Q_OBJECT

public:
    ShortcutRow(ShortcutType type, SettingsManager &settings, DesktopServices &desktop, const ShortcutHints &hints,
                QWidget *parent = nullptr);

    ShortcutType type() const { return m_type; }
    // Only for the four quick-copy slots.
    CopyChoicePicker *formatPicker() const { return m_format; }
    ShortcutRecorder *recorder() const { return m_recorder; }
    QToolButton *copyCommandButton() const { return m_copyCommand; }
    QLabel *triggerLabel() const { return m_trigger; }
    // Shown while another program holds the recorded keys.
    QLabel *conflictLabel() const { return m_conflict; }
    // Only for copy actions on a desktop that refuses their copies while
    // Tintora's window is in the back.
    QLabel *copyNoteLabel() const { return m_copyNote; }
    // Why the action cannot work here, where that is so.
    QLabel *decidedLabel() const { return m_decided; }
    // `tintora --action NAME`.
    QString command() const;
    void applyTheme(const ThemeColors &colors);

private:
    void refreshTrigger();
    void refreshConflict(const ShortcutConflicts &conflicts);
    // A line under the action, in the row's secondary ink.
    QLabel *addNote(QVBoxLayout *column, const QString &text);
    void markDecided(QVBoxLayout *column, const QString &reason);

    ShortcutType m_type;
    SettingsManager &m_settings;
    QLabel *m_title;
    CopyChoicePicker *m_format = nullptr;
    ShortcutRecorder *m_recorder = nullptr;
    QLabel *m_command = nullptr;
    QToolButton *m_copyCommand = nullptr;
    const ShortcutHints &m_hints;
    QLabel *m_trigger = nullptr;
    QLabel *m_conflict = nullptr;
    QLabel *m_copyNote = nullptr;
    QLabel *m_decided = nullptr;
    // The set keys are drawn as a key cap in the theme's colours.
    QColor m_triggerInk;
};
