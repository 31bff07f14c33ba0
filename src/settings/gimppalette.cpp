#include "gimppalette.h"

#include "color/colorvalue.h"
#include "platform/boundedread.h"

#include <QFile>
#include <algorithm>

namespace GimpPalette {
namespace {

const QString header = QStringLiteral("GIMP Palette");
const QString nameKey = QStringLiteral("Name:");
const QString columnsKey = QStringLiteral("Columns:");
constexpr qsizetype slotCount = 5;
// Far beyond any real palette (a 256-colour one is about 5 kB), and small
// enough to hold in memory; also stops reading endless devices.
constexpr qsizetype maximumFileSize = 16 * 1024 * 1024;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// A name that cannot end its line early.
QString singleLine(QString text)
{
    std::replace_if(text.begin(), text.end(), isLineBreak, u' ');
    return text.trimmed();
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The words of a line split at runs of spaces and tabs; at most `count` words,
// the last one being the rest of the line.
QList<QStringView> words(QStringView line, qsizetype count)
{
    QList<QStringView> result;
    qsizetype i = 0;
    while (result.size() < count) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        if (result.size() == count - 1) {
            result << line.sliced(i).trimmed();
            break;
        }
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        result << line.sliced(start, i - start);
    }
    return result;
}

bool isNumber(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

Error lineError(qsizetype number, const QString &what)
{
    return Error{QStringLiteral("line %1 %2").arg(number).arg(what)};
}

Error readError(const QFileDevice &file)
{
    return Error{QStringLiteral("the file cannot be read (%1)").arg(file.errorString())};
}

// A word of the file as a message shows it: a line may be megabytes long.
QString shown(QStringView word)
{
    constexpr qsizetype limit = 12;
    return word.size() <= limit ? word.toString() : word.first(limit).toString() + QStringLiteral("...");
}

// Six hex digits for a colour line, or why the line is none.
std::variant<QString, Error> colorOf(QStringView line, qsizetype number)
{
    // The three components and the optional name.
    const QList<QStringView> parts = words(line, 4);
    if (parts.size() < 3 || !std::all_of(parts.begin(), parts.begin() + 3, isNumber))
        return lineError(number,
                         QStringLiteral("is not a colour: it needs three numbers from 0 to 255, then "
                                        "optionally a name"));
    int values[3];
    for (qsizetype i = 0; i < 3; ++i) {
        QStringView digits = parts[i];
        while (digits.size() > 1 && digits.front() == u'0')
            digits = digits.sliced(1);
        // Checking the length first keeps the conversion within an int.
        values[i] = digits.size() > 3 ? 256 : digits.toInt();
        if (values[i] > 255)
            return lineError(number,
                             QStringLiteral("holds %1, but colour values run from 0 to 255").arg(shown(parts[i])));
    }
    return QString::asprintf("%02X%02X%02X", values[0], values[1], values[2]);
}

// The value of a "Key:" line with any spaces after the colon, or nothing
// for other lines.
std::optional<QStringView> valueOf(QStringView line, const QString &key)
{
    if (!line.startsWith(key))
        return std::nullopt;
    return line.sliced(key.size()).trimmed();
}

} // namespace

Contents contentsOf(const LibraryPalette &palette)
{
    Contents contents{singleLine(palette.name), {}};
    for (const Palettes::NumberedColor &slot : Palettes::readableColors(palette))
        contents.colors << hexText(slot.color.toHex(), LeadingHash::without);
    return contents;
}

QByteArray write(const LibraryPalette &palette)
{
    const Contents contents = contentsOf(palette);
    QString text = header + u'\n' + nameKey + u' ' + contents.name + u'\n' + columnsKey
        + QStringLiteral(" %1\n#\n").arg(slotCount);
    for (const QString &hex : contents.colors) {
        // Components right-aligned in three places, as GIMP writes them.
        for (qsizetype i = 0; i < 3; ++i)
            text += QStringLiteral("%1").arg(hex.sliced(i * 2, 2).toInt(nullptr, 16), 3) + (i < 2 ? u' ' : u'\t');
        text += u'#' + hex + u'\n';
    }
    return text.toUtf8();
}

ReadResult read(const QByteArray &bytes)
{
    // QString::fromUtf8 drops a leading byte order mark, which some editors write.
    const QString text = QString::fromUtf8(bytes);
    if (text.trimmed().isEmpty())
        return Error{QStringLiteral("the file is empty")};

    Contents contents;
    std::optional<QString> name;
    bool headerSeen = false;
    qsizetype number = 0;
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        ++number;
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        if (!headerSeen) {
            if (line != header)
                return Error{QStringLiteral("the file is no GIMP palette: it does not begin with \"GIMP Palette\"")};
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'#'))
            continue;
        if (const auto value = valueOf(line, nameKey)) {
            if (!name)
                name = value->toString();
            continue;
        }
        if (valueOf(line, columnsKey))
            continue;
        auto color = colorOf(line, number);
        if (auto *error = std::get_if<Error>(&color))
            return std::move(*error);
        contents.colors << std::get<QString>(std::move(color));
    }
    if (contents.colors.isEmpty())
        return Error{QStringLiteral("the palette holds no colours")};
    contents.name = name.value_or(QString());
    return contents;
}

ReadResult readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readError(file);
    const BoundedRead bounded = readBounded(file, maximumFileSize);
    if (file.error() != QFileDevice::NoError)
        return readError(file);
    if (bounded.tooLarge)
        return Error{QStringLiteral("the file is larger than %1 MB, far too large for a palette")
                         .arg(maximumFileSize / (1024 * 1024))};
    return read(bounded.bytes);
}

Imported toLibraryPalette(const Contents &contents, const QString &fallbackName)
{
    Imported imported{contents.name.isEmpty() ? fallbackName : contents.name, Palettes::defaultMyPalette(),
                      std::max<qsizetype>(0, contents.colors.size() - slotCount)};
    for (qsizetype i = 0; i < std::min(slotCount, contents.colors.size()); ++i)
        imported.colors[i].hex = contents.colors[i];
    return imported;
}

QString fileNameFor(const QString &paletteName)
{
    QString name = singleLine(paletteName);
    std::replace_if(
        name.begin(), name.end(),
        [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; }, u'-');
    // A leading dot would hide the file, a leading dash reads as an option.
    const auto start = std::find_if(name.cbegin(), name.cend(),
                                    [](QChar c) { return c != u'.' && c != u'-' && !c.isSpace(); });
    name = name.sliced(start - name.cbegin());
    return (name.isEmpty() ? QStringLiteral("Palette") : name) + QStringLiteral(".gpl");
}

} // namespace GimpPalette
