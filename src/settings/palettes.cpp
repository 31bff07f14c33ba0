/*
 * Writes My Palette slots and library palettes as JSON and reads them back strictly, and provides
 * the colour view and name search that exports and the library use. Encoding adds members in the
 * fixed order id, hex for a slot and id, name, colors for a palette. Decoding starts from parse();
 * decodeColor and decodePalette then check single values, and decodeArray lifts them to lists.
 * readableColors is the view of a palette that every export takes.
 */
#include "palettes.h"

#include "platform/orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace Palettes {
namespace {

// All or nothing: a value that is not an array, or any element that fails to decode, gives
// nothing. An empty array gives an empty list.
template <typename T, typename Decode>
std::optional<QList<T>> decodeArray(const QJsonValue &value, Decode decode)
{
    if (!value.isArray())
        return std::nullopt;
    QList<T> items;
    for (const QJsonValue &element : value.toArray()) {
        auto item = decode(element);
        if (!item)
            return std::nullopt;
        items << std::move(*item);
    }
    return items;
}

template <typename T>
QByteArray encodeArray(const QList<T> &items)
{
    QList<QByteArray> encoded;
    encoded.reserve(items.size());
    for (const T &item : items)
        encoded << encode(item);
    return OrderedJson::array(encoded);
}

} // namespace

QList<MyPaletteColor> defaultMyPalette()
{
    QList<MyPaletteColor> palette;
    for (int id = 1; id <= 5; ++id)
        palette << MyPaletteColor{id, std::nullopt};
    return palette;
}

QList<NumberedColor> readableColors(const LibraryPalette &palette)
{
    QList<NumberedColor> colors;
    // Numbers come from the slot's position, not its id, and skipped slots leave gaps. With slots
    // 1 and 3 readable and slot 2 empty, the numbers are 1 and 3.
    for (qsizetype i = 0; i < palette.colors.size(); ++i) {
        if (!palette.colors[i].hex)
            continue;
        if (const auto color = ColorValue::fromHex(*palette.colors[i].hex))
            colors << NumberedColor{int(i + 1), *color};
    }
    return colors;
}

// Without braces the text is 36 characters, the length decodePalette insists on, so what encode
// writes reads back.
QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QByteArray encode(const MyPaletteColor &color)
{
    OrderedJson::Object object;
    object.add(QStringLiteral("id"), OrderedJson::integer(color.id));
    if (color.hex)
        object.add(QStringLiteral("hex"), OrderedJson::string(*color.hex));
    return object.toJson();
}

QByteArray encode(const LibraryPalette &palette)
{
    return OrderedJson::Object()
        .add(QStringLiteral("id"), OrderedJson::string(uuidText(palette.id)))
        .add(QStringLiteral("name"), OrderedJson::string(palette.name))
        .add(QStringLiteral("colors"), encode(palette.colors))
        .toJson();
}

QByteArray encode(const QList<MyPaletteColor> &colors) { return encodeArray(colors); }
QByteArray encode(const QList<LibraryPalette> &palettes) { return encodeArray(palettes); }

std::optional<MyPaletteColor> decodeColor(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (!id.isDouble())
        return std::nullopt;
    const double number = id.toDouble();
    // JSON numbers arrive as doubles, so the id must be whole and no larger in size than an int.
    // 2.5 or 3e10 is refused.
    if (number != std::floor(number) || std::abs(number) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    MyPaletteColor color{int(number), std::nullopt};
    const QJsonValue hex = object.value(QStringLiteral("hex"));
    // The hex text is kept as it stands, without checking. Only a missing or null "hex" means an
    // empty slot; any other type fails the slot.
    if (hex.isString())
        color.hex = hex.toString();
    else if (!hex.isUndefined() && !hex.isNull())
        return std::nullopt;
    return color;
}

std::optional<LibraryPalette> decodePalette(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!id.isString() || !name.isString())
        return std::nullopt;
    const QString idText = id.toString();
    const QUuid uuid = QUuid::fromString(idText);
    // Only the 36-character form is accepted, so a braced UUID is refused, and so is one that
    // isNull reports.
    if (idText.size() != 36 || uuid.isNull())
        return std::nullopt;
    auto colors = decodeColors(object.value(QStringLiteral("colors")));
    if (!colors)
        return std::nullopt;
    return LibraryPalette{uuid, name.toString(), std::move(*colors)};
}

std::optional<QList<MyPaletteColor>> decodeColors(const QJsonValue &value)
{
    return decodeArray<MyPaletteColor>(value, decodeColor);
}

std::optional<QList<LibraryPalette>> decodeLibrary(const QJsonValue &value)
{
    return decodeArray<LibraryPalette>(value, decodePalette);
}

std::optional<QJsonValue> parse(const QByteArray &json)
{
    // Wrapped in an array so that any JSON value, not only objects and
    // arrays, can be read.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &error);
    // Exactly one element must come out. Empty text gives none and "1, 2" gives two, and both are
    // refused.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

QList<LibraryPalette> search(const QList<LibraryPalette> &library, const QString &text)
{
    // An empty text returns the library whole; in both cases the palettes keep their order.
    if (text.isEmpty())
        return library;
    QList<LibraryPalette> found;
    for (const LibraryPalette &palette : library) {
        if (palette.name.contains(text, Qt::CaseInsensitive))
            found << palette;
    }
    return found;
}

} // namespace Palettes
