#pragma once

#include <QWidget>

class ColorPickerLogic;
class CopyFormatsSection;
class DesktopServices;
class QLabel;
class QPushButton;
class SettingsManager;
class ShortcutRow;
struct ThemeColors;

// The Shortcuts tab: the twelve global shortcuts in two columns, what each
// quick-copy slot copies, "Reset Shortcuts", which leaves every action
// without keys, and under them the copy formats; the page scrolls. Where the desktop binds keys itself (Wayland), the tab
// says so and shows for each action the keys the desktop keeps for it, or,
// where the desktop keeps none for applications, the command to bind.
class ShortcutSettingsTab : public QWidget
{
    Q_OBJECT

public:
    ShortcutSettingsTab(SettingsManager &settings, const ColorPickerLogic &logic, DesktopServices &desktop,
                        QWidget *parent = nullptr);

    // In the actions' order.
    QList<ShortcutRow *> rows() const { return m_rows; }
    QPushButton *resetButton() const { return m_reset; }
    // Only where the desktop binds the keys: what to do there instead.
    QLabel *note() const { return m_note; }
    CopyFormatsSection *copyFormats() const { return m_copyFormats; }

private:
    void applyTheme(const ThemeColors &colors);

    SettingsManager &m_settings;
    QLabel *m_title;
    QPushButton *m_reset;
    QLabel *m_caption;
    QLabel *m_note = nullptr;
    QList<ShortcutRow *> m_rows;
    CopyFormatsSection *m_copyFormats;
};
