/*
 * Keeps the colour history in memory and stores it as a JSON array under userDefaultsKey. The
 * constructor loads the stored list. addColor moves a hex to the front, trims the list to
 * maxHistory, emits historyChanged and then rewrites the whole list. Each entry holds a
 * 36-character UUID, the hex and a date as seconds since 2001-01-01 UTC. If the stored data cannot
 * be fully read, the readable entries are kept and the stored copy is set aside.
 */
#include "historymanager.h"

#include "platform/log.h"
#include "platform/orderedjson.h"
#include "platform/preferencesstore.h"
#include "settings/palettes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDateOffset = 978307200;

// For example, 2001-01-01 00:00:01 UTC gives 1.0; earlier dates give negative values.
double secondsSinceReferenceDate(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0 - double(referenceDateOffset);
}

QDateTime fromReferenceSeconds(double seconds)
{
    // This is the inverse of the above, rounded to the nearest millisecond: 1.0 gives 978307201000
    // ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((seconds + double(referenceDateOffset)) * 1000.0)),
                                          QTimeZone::utc());
}

std::optional<ColorHistoryItem> decodeItem(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue hex = object.value(QStringLiteral("hex"));
    const QJsonValue date = object.value(QStringLiteral("date"));
    // A date stored as a string, or a missing field, makes the entry unreadable.
    if (!id.isString() || !hex.isString() || !date.isDouble())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    // The length check accepts only the hyphenated form without braces; the null check rejects
    // text that does not parse.
    if (id.toString().size() != 36 || uuid.isNull())
        return std::nullopt;
    // The hex text is taken as it is, without validation.
    return ColorHistoryItem{uuid, hex.toString(), fromReferenceSeconds(date.toDouble())};
}

} // namespace

HistoryManager::HistoryManager(PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
    load();
}

HistoryManager::HistoryManager() : HistoryManager(PreferencesStore::standard()) { }

QByteArray HistoryManager::encode(const QList<ColorHistoryItem> &items)
{
    QList<QByteArray> encoded;
    for (const ColorHistoryItem &item : items) {
        // OrderedJson keeps the keys in the order id, hex, date.
        encoded << OrderedJson::Object()
                       .add(QStringLiteral("id"), OrderedJson::string(Palettes::uuidText(item.id)))
                       .add(QStringLiteral("hex"), OrderedJson::string(item.hex))
                       .add(QStringLiteral("date"), OrderedJson::number(secondsSinceReferenceDate(item.date)))
                       .toJson();
    }
    return OrderedJson::array(encoded);
}

QList<ColorHistoryItem> HistoryManager::decode(const QByteArray &json, bool *complete)
{
    QList<ColorHistoryItem> items;
    const auto value = Palettes::parse(json);
    *complete = value && value->isArray();
    if (!*complete)
        return items;
    for (const QJsonValue &element : value->toArray()) {
        // A bad element is dropped while the rest keep their order; complete then reports that
        // something was lost.
        if (auto item = decodeItem(element))
            items << *item;
        else
            *complete = false;
    }
    return items;
}

void HistoryManager::load()
{
    // A missing key means an empty history and nothing set aside.
    if (!m_preferences.contains(userDefaultsKey))
        return;
    const auto json = m_preferences.bytes(userDefaultsKey);
    bool complete = false;
    // If the bytes cannot be read, complete stays false and the data is treated as unreadable.
    if (json)
        m_history = decode(*json, &complete);
    // Entries that cannot be read are skipped, and the stored copy is kept
    // aside so the next pick does not destroy them.
    if (complete)
        return;
    // A copy is logged only when keepUnreadable reports one.
    if (const auto copy = m_preferences.keepUnreadable(userDefaultsKey))
        Log::failure(
            QStringLiteral("HistoryManager: Could not read %1; kept a copy under %2").arg(userDefaultsKey, *copy));
}

void HistoryManager::addColor(const QString &hex)
{
    // The comparison is case-sensitive, so "#ff0000" and "#FF0000" count as different entries.
    m_history.removeIf([&hex](const ColorHistoryItem &item) { return item.hex == hex; });
    // A re-pick gets a new id and the current time.
    m_history.prepend({QUuid::createUuid(), hex, QDateTime::currentDateTimeUtc()});
    // A stored list may be longer than ten (it is loaded as it is); an
    // addition always brings it back to ten.
    while (m_history.size() > maxHistory)
        m_history.removeLast();
    // Listeners are told before the list is written to the store.
    emit historyChanged();
    save();
}

void HistoryManager::save() { m_preferences.setBytes(userDefaultsKey, encode(m_history)); }
