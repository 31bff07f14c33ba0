#pragma once

#include <QWidget>

class DesktopServices;
class QVBoxLayout;
class SettingsManager;
class ShortcutHints;

// The floating palette's list of shortcuts: each action that keys start,
// with its title and the keys, in the actions' order.
// A small window beside the palette that, like it, never takes the keyboard.
class ShortcutHelpView : public QWidget
{
    Q_OBJECT

public:
    ShortcutHelpView(SettingsManager &settings, DesktopServices &desktop, QWidget *parent = nullptr);

    // The rows shown: title and combination.
    QList<std::pair<QString, QString>> rows() const { return m_rows; }

private:
    void rebuild();

    ShortcutHints *m_shortcutHints;
    QVBoxLayout *m_list;
    QList<std::pair<QString, QString>> m_rows;
};
