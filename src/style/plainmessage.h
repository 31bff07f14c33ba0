#pragma once

class QMessageBox;

// Makes a message box show its text and informative text as written, never
// as markup: they name palettes, files and versions that come from the user
// or from the network. Call it once both texts are set.
void keepMessageTextsPlain(QMessageBox *box);
