#pragma once

#include <QColor>

// The least contrast of text with its ground, WCAG's AA for text under 24 px
// (18.67 px bold), which is every text the themes colour.
constexpr double textContrast = 4.5;

// A fill of some opacity as it shows over an opaque ground.
QColor compositedOver(const QColor &fill, const QColor &ground);

// `ink` (made opaque) moved toward black or white, whichever stands out more
// on `ground`, just far enough to read at `minimumRatio` against it; black
// or white where nothing nearer does.
QColor readableInk(const QColor &ink, const QColor &ground, double minimumRatio);

// Text of `ink` faded to `opacity` over `ground`, as it shows, but never
// below 4.5:1 against it: a faded text recedes only as far as it still reads.
QColor readableFade(const QColor &ink, qreal opacity, const QColor &ground);
