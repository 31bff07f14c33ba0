#include "cnumber.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

#include <algorithm>

QByteArray cFormat(const char *format, ...)
{
    // The C library still rounds (ties to even, as the notations are specified); only the locale it
    // writes in is pinned, for this thread and for this call.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(c);
    char buffer[128];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    uselocale(previous);
    return length < 0 ? QByteArray() : QByteArray(buffer, std::min<int>(length, sizeof buffer - 1));
}

QString fixedText(double value, int decimals)
{
    QByteArray text = cFormat("%.*f", decimals, value);
    if (text.startsWith('-') && std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; }))
        text.remove(0, 1);
    return QString::fromLatin1(text);
}
