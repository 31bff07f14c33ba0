#pragma once

#include "color/copytemplate.h"

#include <QDialog>

class ColorPickerLogic;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsManager;
class WrappingLabel;
struct ThemeColors;

// The sheet over the settings window where a copy format of one's own is
// made or changed: its name, its template with the placeholders to insert
// (a click puts one at the cursor), the template filled from the current
// foreground as it is typed, and under each field what keeps it from being
// saved. Save stays disabled while there is such a problem.
class CopyFormatSheet : public QDialog
{
    Q_OBJECT

public:
    CopyFormatSheet(SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent);

    // Opens the sheet on `format`: one of one's own is changed (by its id),
    // one without an id is added.
    void open(const CopyTemplate &format);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *templateField() const { return m_text; }
    QLabel *nameProblem() const { return m_nameProblem; }
    QLabel *templateProblem() const { return m_textProblem; }
    QLabel *preview() const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QList<QPushButton *> placeholderButtons() const { return m_placeholders; }

    // Keeps the format and closes, unless it cannot be kept.
    void save();

private:
    CopyTemplate edited() const;
    void check();
    void insertPlaceholder(const QString &name);
    void applyTheme(const ThemeColors &colors);

    SettingsManager &m_settings;
    const ColorPickerLogic &m_logic;
    QString m_id;
    QLabel *m_title;
    QLabel *m_nameTitle;
    QLineEdit *m_name;
    QLabel *m_nameProblem;
    QLabel *m_textTitle;
    QLineEdit *m_text;
    QLabel *m_textProblem;
    QLabel *m_placeholdersTitle;
    QList<QPushButton *> m_placeholders;
    QLabel *m_previewTitle;
    WrappingLabel *m_preview;
    QPushButton *m_cancel;
    QPushButton *m_save;
};
