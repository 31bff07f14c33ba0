#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

// A line of a text answer: the label padded to `column` characters (and
// followed by at least one blank), then the value.
QString labelled(const QString &label, const QString &value, qsizetype column = 12);

// Buffered standard output for results and one-line messages on standard
// error, for the command line.
class Console
{
public:
    Console();
    ~Console();

    void print(const QString &text); // as it is
    void print(const QByteArray &utf8);
    void printLine(const QString &text); // followed by a line feed
    void printLine(const QByteArray &utf8);
    void flush();
    // Drops what was printed and not yet flushed.
    void discard() { m_buffer.clear(); }

    // "tintora: " + message on standard error.
    static void error(const QString &message);

private:
    QByteArray m_buffer;
};
