#pragma once

#include "palettes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// GIMP palette files (.gpl), the exchange format GIMP, Inkscape and Krita read:
// a "GIMP Palette" header, optional "Name:" and "Columns:" lines, "#" comments,
// and one colour per line as "R G B<TAB>name".
namespace GimpPalette {

// What a palette file holds: its name (empty when it has none) and its colours
// in file order as six upper-case hex digits without "#".
struct Contents {
    QString name;
    QStringList colors;

    friend bool operator==(const Contents &, const Contents &) = default;
};

// Why a file could not be used, as one sentence without a final full stop.
struct Error {
    QString message;
};

using ReadResult = std::variant<Contents, Error>;

// The palette as a file holds it: the name on one line, and the slots whose
// text the strict hex parser reads (empty and unreadable slots are left out).
Contents contentsOf(const LibraryPalette &palette);

// The file text of the palette, UTF-8 with "\n" line ends (PaletteExport
// writes it to disk with the other forms).
QByteArray write(const LibraryPalette &palette);

// Reads file text as GIMP writes it or as people edit it by hand.
ReadResult read(const QByteArray &bytes);
// Reads a file from disk; files beyond a size no palette reaches are refused
// unread.
ReadResult readFile(const QString &path);

// A library palette made from a file: at most the five slots of My Palette
// (ids 1 to 5, unused ones empty) and how many colours beyond them were left
// out. Colour names are not kept: slots have no place for them.
struct Imported {
    QString name;
    QList<MyPaletteColor> colors;
    qsizetype cutColors = 0;
};
// `fallbackName` (the file's base name, say) names a file without a name.
Imported toLibraryPalette(const Contents &contents, const QString &fallbackName);

// A file name to save the palette under: its name, with characters that
// break paths or shell words replaced, and ".gpl".
QString fileNameFor(const QString &paletteName);

} // namespace GimpPalette
