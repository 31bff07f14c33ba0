#include "boundedread.h"

#include <QFile>
#include <algorithm>

BoundedRead readBounded(QFile &file, qsizetype limit)
{
    if (!file.isSequential()) {
        if (file.size() > limit)
            return {{}, true};
        return {file.readAll(), false};
    }
    // Devices and pipes tell no size: read in pieces until the end or until
    // one byte more than allowed.
    constexpr qsizetype piece = 64 * 1024;
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const QByteArray chunk = file.read(std::min(piece, limit + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > limit)
        return {{}, true};
    return {bytes, false};
}
