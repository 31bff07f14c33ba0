#pragma once

#include "platform/shortcuttype.h"

#include <QWidget>

class DesktopServices;
class QComboBox;
class QLabel;
class QToolButton;
class SettingsManager;
class ShortcutRecorder;
struct ThemeColors;

// One global shortcut: its action, for the four quick-copy slots the
// notation the slot copies, and at the far end the recorder of its keys.
// Where the desktop binds the keys itself, the command to bind takes the
// recorder's place, with a button that copies it.
class ShortcutRow : public QWidget
{
    Q_OBJECT

public:
    ShortcutRow(ShortcutType type, SettingsManager &settings, DesktopServices &desktop, bool desktopBindsKeys,
                QWidget *parent = nullptr);

    ShortcutType type() const { return m_type; }
    // Only for the four quick-copy slots.
    QComboBox *formatPicker() const { return m_format; }
    ShortcutRecorder *recorder() const { return m_recorder; }
    QToolButton *copyCommandButton() const { return m_copyCommand; }
    // `tintora --action NAME`.
    QString command() const;
    void applyTheme(const ThemeColors &colors);

private:
    // 1 to 4 for the quick-copy slots, else 0.
    int slotNumber() const;
    void refreshFormat();

    ShortcutType m_type;
    SettingsManager &m_settings;
    QLabel *m_title;
    QComboBox *m_format = nullptr;
    ShortcutRecorder *m_recorder = nullptr;
    QLabel *m_command = nullptr;
    QToolButton *m_copyCommand = nullptr;
};
