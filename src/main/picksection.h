/*
 * Declares the section that places the Pick button beside the recent-picks strip. It passes the
 * button's click on as pickRequested and keeps the theme and the shortcut hint up to date.
 */
#pragma once

#include <QWidget>

class ColorPickerLogic;
class DesktopServices;
class HistoryManager;
class HistoryStrip;
class PickButton;
class SettingsManager;
class ShortcutHints;
struct ThemeColors;

// Under the header: the Pick button and the strip of recent picks.
class PickSection : public QWidget
{
    Q_OBJECT

public:
    PickSection(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic, DesktopServices &desktop,
                QWidget *parent = nullptr);

    PickButton *pickButton() const { return m_pick; }
    HistoryStrip *historyStrip() const { return m_strip; }

signals:
    void pickRequested();

private:
    void applyTheme(const ThemeColors &colors);
    void updateShortcut();

    SettingsManager &m_settings;
    // A child object whose changed signal refreshes the Pick button's tooltip.
    ShortcutHints *m_shortcutHints;
    PickButton *m_pick;
    HistoryStrip *m_strip;
};
