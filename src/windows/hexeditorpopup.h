#pragma once

#include <QFrame>

class HexField;
class QPushButton;

// The small editor that opens under a library colour: "Edit HEX", a field
// that keeps six hex digits, and "Save". Return saves too. Three or six
// digits are saved; any other length closes it without a change.
class HexEditorPopup : public QFrame
{
    Q_OBJECT

public:
    explicit HexEditorPopup(QWidget *parent = nullptr);

    // Shows it under `anchor`, the field holding `hex` (filtered).
    void open(const QString &hex, QWidget *anchor);
    HexField *field() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }
    void save();

signals:
    void saved(const QString &hex);

private:
    HexField *m_field;
    QPushButton *m_save;
};
