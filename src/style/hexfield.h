#pragma once

#include <QLineEdit>

// A text field for hex digits: whatever is typed or pasted is cut to six
// upper-case hex digits at once, the cursor staying after the digits it
// followed.
class HexField : public QLineEdit
{
    Q_OBJECT

public:
    explicit HexField(QWidget *parent = nullptr);

private:
    void filter(const QString &text);
};
