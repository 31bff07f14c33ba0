#pragma once

#include <QList>
#include <QWidget>

class ColorDetailRow;
class ColorPickerLogic;
class DesktopServices;
class SettingsManager;
class ShortcutHints;

// The foreground in the notations or copy formats of the four quick-copy
// slots, each row with its slot's shortcut and a copy button; follows the
// slots' choices. A long format name takes lines of its own, by which the
// section grows (see extraHeight).
class DetailsSection : public QWidget
{
    Q_OBJECT

public:
    DetailsSection(SettingsManager &settings, const ColorPickerLogic &logic, DesktopServices &desktop,
                   QWidget *parent = nullptr);

    QList<ColorDetailRow *> rows() const { return m_rows; }
    // How much taller than with one-line labels the rows are at their width.
    int extraHeight() const;

    QSize sizeHint() const override;

signals:
    void extraHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateExtraHeight();

    void updateRows();
    void updateShortcuts();

    SettingsManager &m_settings;
    const ColorPickerLogic &m_logic;
    ShortcutHints *m_shortcutHints;
    QList<ColorDetailRow *> m_rows;
    int m_extraHeight = 0;
};
