#pragma once

#include <QFont>

// The type scale of every view, in device-independent pixels.
namespace TextStyles {

enum class Style { smallestCaption, caption, subheadline, callout, body, headline, title };

QFont font(Style style);
QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont monospaced(int pixelSize, QFont::Weight weight = QFont::Normal);
// `font` at the largest pixel size, from its own down to `smallestPixelSize`,
// at which `text` is at most `width` wide (the smallest when none is).
QFont fitted(QFont font, const QString &text, int width, int smallestPixelSize);

} // namespace TextStyles
