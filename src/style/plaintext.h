#pragma once

#include <QString>

class QMessageBox;

// Texts from the user or from outside (palette names, dropped text, an
// account's address, a feed's version) shown as written, never as markup,
// where Qt would guess the format from the text.

// Makes a message box show its text and informative text as written. Call
// it once both texts are set.
void keepMessageTextsPlain(QMessageBox *box);

// The tool tip that shows `text` as written: a tool tip guesses as a label
// does, so text that looks like markup is escaped inside markup.
QString plainToolTip(const QString &text);
