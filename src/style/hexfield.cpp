/*
 * Runs each user edit (textEdited, not setText) through filteredHex.
 */
#include "hexfield.h"

#include "color/colorvalue.h"

HexField::HexField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &HexField::filter);
}

void HexField::filter(const QString &text)
{
    const QString filtered = filteredHex(text);
    if (filtered == text)
        return;
    // The new cursor is the filtered length of the text that stood before the old cursor.
    const int cursor = filteredHex(QStringView(text).left(cursorPosition())).size();
    setText(filtered);
    setCursorPosition(cursor);
}
