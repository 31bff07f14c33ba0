#pragma once

#include <QWidget>

class DesktopServices;
class QLabel;
class QPushButton;
class SettingsManager;
class ShortcutRow;
struct ThemeColors;

// The Shortcuts tab: the twelve global shortcuts in two columns, the
// notation of each quick-copy slot, and "Reset Shortcuts", which leaves every
// action without keys. Where the desktop binds keys itself (Wayland), the tab
// says so and shows for each action the keys the desktop keeps for it, or,
// where the desktop keeps none for applications, the command to bind.
class ShortcutSettingsTab : public QWidget
{
    Q_OBJECT

public:
    ShortcutSettingsTab(SettingsManager &settings, DesktopServices &desktop, QWidget *parent = nullptr);

    // In the actions' order.
    QList<ShortcutRow *> rows() const { return m_rows; }
    QPushButton *resetButton() const { return m_reset; }
    // Only where the desktop binds the keys: what to do there instead.
    QLabel *note() const { return m_note; }

private:
    void applyTheme(const ThemeColors &colors);

    SettingsManager &m_settings;
    QLabel *m_title;
    QPushButton *m_reset;
    QLabel *m_caption;
    QLabel *m_note = nullptr;
    QList<ShortcutRow *> m_rows;
};
