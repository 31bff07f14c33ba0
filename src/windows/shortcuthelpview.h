#pragma once

#include <QWidget>

class QVBoxLayout;
class SettingsManager;

// The floating palette's list of shortcuts: each action that has a key
// combination, with its title and the combination, in the actions' order.
// A small window beside the palette that, like it, never takes the keyboard.
class ShortcutHelpView : public QWidget
{
    Q_OBJECT

public:
    explicit ShortcutHelpView(SettingsManager &settings, QWidget *parent = nullptr);

    // The rows shown: title and combination.
    QList<std::pair<QString, QString>> rows() const { return m_rows; }

private:
    void rebuild();

    SettingsManager &m_settings;
    QVBoxLayout *m_list;
    QList<std::pair<QString, QString>> m_rows;
};
