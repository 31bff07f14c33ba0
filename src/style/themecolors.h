#pragma once

#include "color/colorvalue.h"
#include "settings/apptheme.h"

#include <QColor>
#include <QPalette>

QColor toQColor(const ColorValue &color);
// `color` with `amount` added to each channel, as a brightness change does
// (0.1 a tenth lighter, -0.1 a tenth darker, even on black); alpha kept.
QColor brightened(const QColor &color, qreal amount);

// How much of the accent the wash behind accent-coloured text holds.
constexpr qreal accentWashOpacity = 0.1;

// A theme's colours as the views draw them. The system theme's come from the
// desktop palette given (the application's, which follows the desktop).
struct ThemeColors {
    QColor accent;
    QColor mainBackground;
    QColor sectionBackground;
    QColor border;
    QColor text;
    QColor secondaryText;
    // Width of the outlines drawn in `border`.
    qreal borderWidth = 1;
    // The accent where it draws text or a symbol on the main background or on
    // a wash of the accent there: deepened (or lightened on a dark theme)
    // until it reads at 4.5:1, so a pale accent still makes a readable "Sign In".
    QColor accentInk;
    // Text on a fill of the accent: white or near-black, whichever stands out
    // more, taken on to black where even that is short of 4.5:1.
    QColor onAccent;

    static ThemeColors of(AppTheme theme, const QPalette &desktop);
    // The theme of the application's current palette.
    static ThemeColors of(AppTheme theme);
};

// The palette a window takes for a theme: the desktop's own for the system
// theme, otherwise a light or dark palette built on the theme's colours.
QPalette themedPalette(AppTheme theme, const QPalette &desktop);

// The palette of a window that shows the theme's light or dark appearance but
// none of its own colours (the About window): the desktop's own when it is of
// that appearance, otherwise the plain palette of the other appearance with
// the desktop's selection colour (for selections and links).
QPalette appearancePalette(AppTheme theme, const QPalette &desktop);
