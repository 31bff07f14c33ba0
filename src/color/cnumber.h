#pragma once

#include <QByteArray>
#include <QString>

// printf-style text of numbers as the C locale writes them ("0.5", never "0,5"), whatever locale the
// process runs in: the notations and the ratio are texts whose form Tintora fixes, parsed again by
// other programs (and by Tintora), so they read alike in every language. Thread-safe, as the colour
// functions are called from any thread.
QByteArray cFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "%.Nf" through cFormat, except that a value rounding to zero never reads "-0" ("-0.0000" is "0.0000").
QString fixedText(double value, int decimals);
