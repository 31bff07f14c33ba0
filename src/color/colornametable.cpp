#include "colornametable.h"

#include <cstring>

quint64 colorListHash(QByteArrayView bytes)
{
    // FNV-1a over 8-byte words with a final mix: it tells an edited list from
    // the shipped one at memory speed.
    quint64 hash = 0xcbf29ce484222325ULL ^ quint64(bytes.size());
    const auto mix = [&hash](quint64 word) { hash = (hash ^ word) * 0x100000001b3ULL; };
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        mix(word);
    }
    if (i < bytes.size()) {
        quint64 tail = 0;
        std::memcpy(&tail, bytes.data() + i, size_t(bytes.size() - i));
        mix(tail);
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    return hash ^ (hash >> 33);
}
