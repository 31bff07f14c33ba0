#pragma once

#include "color/copytemplate.h"

#include <QWidget>

class QPushButton;
class WrappingLabel;
struct ThemeColors;

// One copy format in the Copy Formats lists: its name, its template under
// it, and what can be done with it: a preset can only be duplicated; one's
// own can be edited, duplicated and deleted.
class CopyFormatRow : public QWidget
{
    Q_OBJECT

public:
    CopyFormatRow(const CopyTemplate &format, bool preset, QWidget *parent = nullptr);

    const CopyTemplate &format() const { return m_format; }
    bool isPreset() const { return m_edit == nullptr; }
    // Only for one's own.
    QPushButton *editButton() const { return m_edit; }
    QPushButton *duplicateButton() const { return m_duplicate; }
    QPushButton *deleteButton() const { return m_delete; }
    void applyTheme(const ThemeColors &colors);

signals:
    void editRequested();
    void duplicateRequested();
    void deleteRequested();

private:
    QPushButton *addButton(const QString &text, const QString &action);

    CopyTemplate m_format;
    WrappingLabel *m_name;
    WrappingLabel *m_text;
    QPushButton *m_edit = nullptr;
    QPushButton *m_duplicate = nullptr;
    QPushButton *m_delete = nullptr;
    QList<QPushButton *> m_buttons;
};
