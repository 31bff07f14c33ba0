#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <functional>

class QWidget;

// Sets a widget's style sheet and polishes it and its children again at once.
// Qt keeps the first sheet a widget got before it was shown when it is merely
// replaced, so colours that follow the data would otherwise stay stale.
void applyStyleSheet(QWidget *widget, const QString &sheet);

// The style sheet that sets a label's text colour, alpha included.
QString textColorRule(const QColor &color);

// Keeps a widget's style sheet built from the palette it inherits. Qt reads
// "palette(role)" in a sheet from the application's palette, not the
// widget's, so a window with a palette of its own (the About window) would
// show the theme's colours. `sheet` is called with the parent's palette now
// and after every change of it.
void followPaletteStyleSheet(QWidget *widget, std::function<QString(const QPalette &)> sheet);
