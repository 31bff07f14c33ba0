#pragma once

#include <QList>
#include <QWidget>

class ColorDetailRow;
class ColorPickerLogic;
class DesktopServices;
class SettingsManager;
class ShortcutHints;

// The foreground in the notations of the four quick-copy slots, each row
// with its slot's shortcut and a copy button; follows the slots' notations.
class DetailsSection : public QWidget
{
    Q_OBJECT

public:
    DetailsSection(SettingsManager &settings, const ColorPickerLogic &logic, DesktopServices &desktop,
                   QWidget *parent = nullptr);

    QList<ColorDetailRow *> rows() const { return m_rows; }

private:
    void updateRows();
    void updateShortcuts();

    SettingsManager &m_settings;
    const ColorPickerLogic &m_logic;
    ShortcutHints *m_shortcutHints;
    QList<ColorDetailRow *> m_rows;
};
