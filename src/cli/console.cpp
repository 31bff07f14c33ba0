/*
 * Collects standard output in one byte buffer, written out once it reaches 64 KiB, on flush and on
 * destruction; error lines skip the buffer and go straight to standard error.
 */
#include "console.h"

namespace {
constexpr qsizetype flushThreshold = 1 << 16;
}

QString labelled(const QString &label, const QString &value, qsizetype column)
{
    // With column 12, 'Ratio' is padded to 11 characters and the blank makes 12, so the value
    // starts at the 13th; a longer label is kept whole, still followed by one blank.
    return label.leftJustified(column - 1) + u' ' + value;
}

Console::Console() { m_buffer.reserve(flushThreshold * 2); }

Console::~Console() { flush(); }

void Console::print(const QString &text) { print(text.toUtf8()); }

void Console::print(const QByteArray &utf8)
{
    m_buffer += utf8;
    if (m_buffer.size() >= flushThreshold)
        flush();
}

void Console::printLine(const QString &text) { printLine(text.toUtf8()); }

void Console::printLine(const QByteArray &utf8)
{
    m_buffer += utf8;
    m_buffer += '\n';
    if (m_buffer.size() >= flushThreshold)
        flush();
}

void Console::flush()
{
    if (!m_buffer.isEmpty()) {
        std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout);
        m_buffer.clear();
    }
    std::fflush(stdout);
}

void Console::error(const QString &message)
{
    const QByteArray line = "tintora: " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
