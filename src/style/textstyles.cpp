/*
 * Builds fonts from the system's general and fixed fonts at given pixel sizes, and maps the named
 * styles to sizes from 9 to 22. It also shrinks a font a pixel at a time until a text fits a
 * width.
 */
#include "textstyles.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace TextStyles {

QFont font(Style style)
{
    switch (style) {
    case Style::smallestCaption: return system(9);
    case Style::caption: return system(10);
    case Style::subheadline: return system(11);
    case Style::callout: return system(12);
    case Style::body: return system(13);
    case Style::headline: return system(13, QFont::Bold);
    case Style::title: return system(22);
    }
    // Reached only for a value outside the enum; it falls back to the body size.
    return system(13);
}

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont monospaced(int pixelSize, QFont::Weight weight)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont fitted(QFont font, const QString &text, int width, int smallestPixelSize)
{
    // Steps down one pixel at a time: from 13 with a floor of 10 it measures 13, 12 and 11, then
    // returns 10 unmeasured.
    for (int size = font.pixelSize(); size > smallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).size(0, text).width() <= width)
            return font;
    }
    font.setPixelSize(smallestPixelSize);
    return font;
}

} // namespace TextStyles
