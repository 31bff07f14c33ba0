#pragma once

#include "picking/colorinput.h"

#include <QDialog>
#include <optional>

class ColorPickerLogic;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsManager;

// The sheet over the main window where a colour is typed as hex: the field
// keeps at most six upper-case hex digits; Return or "Save" confirms (an
// empty field keeps the sheet open), "Cancel" or Escape closes it.
class ColorInputSheet : public QDialog
{
    Q_OBJECT

public:
    ColorInputSheet(SettingsManager &settings, ColorPickerLogic &logic, QWidget *parent);

    // Opens the sheet for `target` starting from `hex` (filtered as typed text is).
    void open(const std::optional<InputTarget> &target, const QString &hex);

    std::optional<InputTarget> target() const { return m_target; }
    QString inputHex() const;
    QString title() const;
    QLineEdit *field() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Confirms what the field holds.
    void save();

private:

    SettingsManager &m_settings;
    ColorPickerLogic &m_logic;
    std::optional<InputTarget> m_target;
    QLabel *m_title;
    QLineEdit *m_field;
    QPushButton *m_cancel;
    QPushButton *m_save;
};
