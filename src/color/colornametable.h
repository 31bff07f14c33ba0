#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <span>

// A colour-name list in the form the nearest-name search reads: components as
// the bytes they were read from (every list colour is whole hex digits), names
// one after another in one block, each up to the next one's start, and the
// file positions ordered by green (file order among equal greens).
struct ColorNameTable {
    struct Entry {
        quint32 nameStart;
        quint8 r;
        quint8 g;
        quint8 b;
    };
    std::span<const Entry> entries;
    QByteArrayView names;
    std::span<const quint32> byGreen;
};

// The shipped list as prepared at build time, and the size and hash of the
// file it was prepared from: a list file with the same bytes needs no parsing.
struct ShippedColorNames {
    qsizetype listSize;
    quint64 listHash;
    ColorNameTable table;
};

// Defined by the source generated at build time; null where there is none
// (in the generator itself).
const ShippedColorNames *shippedColorNames();

// A fast 64-bit hash of a list's bytes, to recognise the shipped list.
quint64 colorListHash(QByteArrayView bytes);
