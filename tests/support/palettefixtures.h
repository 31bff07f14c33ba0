#pragma once

#include "settings/palettes.h"

#include <QUuid>
#include <initializer_list>

// Palettes written out in a line, for the tests of what reads and writes them.

// Slots with ids 1, 2, ... in order; nullptr is an empty slot.
inline QList<MyPaletteColor> slotsOf(std::initializer_list<const char *> hexes)
{
    QList<MyPaletteColor> colors;
    int id = 0;
    for (const char *hex : hexes)
        colors << MyPaletteColor{++id, hex ? std::optional(QString::fromUtf8(hex)) : std::nullopt};
    return colors;
}

inline LibraryPalette paletteOf(const QString &name, const QList<MyPaletteColor> &colors)
{
    return LibraryPalette{QUuid::createUuid(), name, colors};
}
