#pragma once

#include <QByteArray>

class QFile;

// The whole of an opened file, unless it holds more than a limit: a list or
// palette far beyond any real one, or a device that never ends
// (/dev/zero), is refused without being read into memory.
struct BoundedRead {
    QByteArray bytes;
    bool tooLarge = false;
};

// Check file.error() afterwards for a failed read.
BoundedRead readBounded(QFile &file, qsizetype limit);
