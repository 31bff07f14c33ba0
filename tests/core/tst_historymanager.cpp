/*
 * Checks the colour history kept in preferences: new picks go to the front, a repick of a listed
 * colour moves it there as a new entry, and adding trims the list to ten. Each test builds a
 * HistoryManager on a TempPreferences store. It then either reads history() directly or reopens
 * the store and builds a second manager to prove what was written. Stored entries are JSON objects
 * with id, hex and date, the date in seconds from referenceDate. Entries that fail to decode are
 * skipped and logged, and the raw bytes are kept under the store's unreadable key.
 */
#include "picking/historymanager.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
constexpr double referenceDate = 978307200;

// The one log line expected whenever a stored value has anything that cannot be decoded, whether a
// single entry or the whole value.
const QString keptLine = QStringLiteral("HistoryManager: Could not read ColorHistory; kept a copy under "
                                        "Unreadable/ColorHistory");

// Reduces items to their hex strings, keeping their order, so whole lists can be compared as a
// QStringList.
QStringList hexes(const QList<ColorHistoryItem> &items)
{
    QStringList list;
    for (const ColorHistoryItem &item : items)
        list << item.hex;
    return list;
}

// Builds "#000001" up to the count, with the number zero-padded to two decimal digits;
// numberedHexes(10) ends with "#000010".
QStringList numberedHexes(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Writes one stored entry as JSON text with the members in id, hex, date order; id and hex go in
// unchecked, so callers can also build malformed entries.
QByteArray item(const char *id, const char *hex, double date)
{
    return QStringLiteral(R"({"id":"%1","hex":"%2","date":%3})").arg(id, hex).arg(date).toUtf8();
}

// Two ids that differ only in the last digit, used in the stored data below.
const char *const idA = "0E4B8C8A-6B0C-4C5E-9C51-6F3A5E2D1B01";
const char *const idB = "0E4B8C8A-6B0C-4C5E-9C51-6F3A5E2D1B02";

} // namespace

class TestHistoryManager : public QObject
{
    Q_OBJECT

private slots:
    void addColor_data();
    void addColor();
    void repickedColorIsANewEntry();
    void storedForm();
    void loadsTheStoredListUnchanged();
    void additionTrimsAnOverlongStoredList();
    void undecodableEntriesAreSkippedAndKept_data();
    void undecodableEntriesAreSkippedAndKept();
    void emptyPreferencesGiveAnEmptyHistory();
};

void TestHistoryManager::addColor_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("history");

    // Eleven picks, #000001 to #000011, keep only the last ten, newest first: #000011 down to
    // #000002, so the first pick is dropped.
    const QStringList eleven = numberedHexes(11);
    QStringList tenNewest = eleven.mid(1);
    std::reverse(tenNewest.begin(), tenNewest.end());
    QTest::newRow("eleven colours keep the ten newest") << eleven << tenNewest;
    // The second #222222 leaves its old place and goes to the front, so four distinct colours
    // remain.
    QTest::newRow("a repick moves to the front") << QStringList{"#111111", "#222222", "#333333", "#444444", "#222222"}
                                                 << QStringList{"#222222", "#444444", "#333333", "#111111"};
    QTest::newRow("the same colour twice") << QStringList{"#111111", "#111111"} << QStringList{"#111111"};
    // Hex strings are compared as they stand, so lower and upper case of the same digits give two
    // entries.
    QTest::newRow("letter case tells colours apart")
        << QStringList{"#1a2b3c", "#1A2B3C"} << QStringList{"#1A2B3C", "#1a2b3c"};
    // With ten listed, repicking #000001 moves it to the front without dropping anything else. So
    // the duplicate is removed before the list is trimmed to ten.
    QTest::newRow("a repick of the oldest in a full list") << numberedHexes(10)
            + QStringList{"#000001"} << QStringList{"#000001", "#000010", "#000009", "#000008", "#000007",
                                                    "#000006", "#000005", "#000004", "#000003", "#000002"};
}

void TestHistoryManager::addColor()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, history);

    TempPreferences preferences;
    HistoryManager manager(preferences.store());
    // historyChanged must fire once per addColor call, even for a repick that leaves the same set
    // of colours, as the spy count check requires.
    QSignalSpy spy(&manager, &HistoryManager::historyChanged);
    for (const QString &hex : std::as_const(picks))
        manager.addColor(hex);

    QCOMPARE(hexes(manager.history()), history);
    QCOMPARE(spy.count(), picks.size());
    // A second manager on the reopened store must read the same list, which proves that every
    // addColor writes through to the preferences.
    const auto reopened = preferences.reopened();
    QCOMPARE(hexes(HistoryManager(*reopened).history()), history);
}

void TestHistoryManager::repickedColorIsANewEntry()
{
    TempPreferences preferences;
    HistoryManager manager(preferences.store());
    manager.addColor(QStringLiteral("#1A2B3C"));
    manager.addColor(QStringLiteral("#FFFFFF"));
    // After a second colour is added, the first pick sits last, since the list is newest first.
    const ColorHistoryItem first = manager.history().last();

    manager.addColor(QStringLiteral("#1A2B3C"));
    const ColorHistoryItem again = manager.history().first();
    QCOMPARE(again.hex, first.hex);
    // A repick gets a fresh id and a date no earlier than the first, rather than reusing the old
    // entry.
    QVERIFY(again.id != first.id);
    QVERIFY(again.date >= first.date);
}

void TestHistoryManager::storedForm()
{
    TempPreferences preferences;
    HistoryManager manager(preferences.store());
    // Both bounds are seconds since referenceDate taken around addColor, so the stored date must
    // fall between before and after.
    const double before = QDateTime::currentMSecsSinceEpoch() / 1000.0 - referenceDate;
    manager.addColor(QStringLiteral("#1A2B3C"));
    const double after = QDateTime::currentMSecsSinceEpoch() / 1000.0 - referenceDate;

    const auto stored = preferences.reopened()->bytes(HistoryManager::userDefaultsKey);
    QVERIFY(stored);
    // Compact, members in this order, the id in capitals.
    static const QRegularExpression form(
        QStringLiteral(R"(^\[\{"id":"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}",)"
                       R"("hex":"#1A2B3C","date":([0-9.e+]+)\}\]$)"));
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(*stored));
    QVERIFY2(match.hasMatch(), stored->constData());
    const double date = match.captured(1).toDouble();
    QVERIFY(date >= before && date <= after);
    // captured(0) is the whole match; skipping the 8 characters of [{"id":" leaves the
    // 36-character UUID, which must equal the id of the first history entry.
    QCOMPARE(QUuid::fromString(match.captured(0).mid(8, 36)), manager.history().first().id);
}

void TestHistoryManager::loadsTheStoredListUnchanged()
{
    TempPreferences preferences;
    // Duplicates and any member order are read as they are; a lower-case id
    // is still an id.
    const QByteArray stored = "[" + item(idA, "#1A2B3C", 1.5) + ","
        + R"({"date":0,"hex":"#FFFFFF","id":"0e4b8c8a-6b0c-4c5e-9c51-6f3a5e2d1b02"})" + ","
        + item(idA, "#1A2B3C", -86400) + "]";
    preferences.store().setBytes(HistoryManager::userDefaultsKey, stored);
    LogCapture log;
    const HistoryManager manager(preferences.store());

    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QList<ColorHistoryItem> expected{
        {QUuid::fromString(QLatin1StringView(idA)), QStringLiteral("#1A2B3C"), reference.addMSecs(1500)},
        {QUuid::fromString(QLatin1StringView(idB)), QStringLiteral("#FFFFFF"), reference},
        {QUuid::fromString(QLatin1StringView(idA)), QStringLiteral("#1A2B3C"), reference.addDays(-1)},
    };
    QCOMPARE(manager.history(), expected);
    // A fully decodable list logs nothing and leaves no unreadable copy in the store.
    QCOMPARE(log.lines(), QStringList());
    QVERIFY(!preferences.store().contains(PreferencesStore::unreadableKey(HistoryManager::userDefaultsKey)));
}

void TestHistoryManager::additionTrimsAnOverlongStoredList()
{
    TempPreferences preferences;
    QList<ColorHistoryItem> twelve;
    for (const QString &hex : numberedHexes(12))
        twelve << ColorHistoryItem{QUuid::createUuid(), hex, QDateTime::currentDateTimeUtc()};
    // encode writes all twelve entries, and loading does not trim them, as the size check shows.
    preferences.store().setBytes(HistoryManager::userDefaultsKey, HistoryManager::encode(twelve));
    HistoryManager manager(preferences.store());
    QCOMPARE(manager.history().size(), 12);

    manager.addColor(QStringLiteral("#FFFFFF"));
    // Trimming happens on addition: #FFFFFF goes in front and the list is cut to ten, dropping the
    // stored #000010 to #000012 from the end.
    QCOMPARE(hexes(manager.history()), QStringList{"#FFFFFF"} + numberedHexes(9));
}

void TestHistoryManager::undecodableEntriesAreSkippedAndKept_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("loaded");

    const QByteArray good = item(idA, "#1A2B3C", 10);
    // Wraps a bad entry after one good one, so each row checks that only the bad entry is skipped.
    const auto among = [&good](const QByteArray &bad) { return "[" + good + "," + bad + "]"; };
    QTest::newRow("missing date") << among(R"({"id":"0E4B8C8A-6B0C-4C5E-9C51-6F3A5E2D1B02","hex":"#FFFFFF"})")
                                  << QStringList{"#1A2B3C"};
    QTest::newRow("date as text") << among(item(idB, "#FFFFFF", 0).replace("\"date\":0", "\"date\":\"0\""))
                                  << QStringList{"#1A2B3C"};
    QTest::newRow("id not a UUID") << among(item("42", "#FFFFFF", 0)) << QStringList{"#1A2B3C"};
    // A braced id is refused even though QUuid::fromString accepts braces, so the manager checks
    // the stored id form more strictly.
    QTest::newRow("id in braces") << among(item("{0E4B8C8A-6B0C-4C5E-9C51-6F3A5E2D1B02}", "#FFFFFF", 0))
                                  << QStringList{"#1A2B3C"};
    QTest::newRow("hex as number") << among(R"({"id":"0E4B8C8A-6B0C-4C5E-9C51-6F3A5E2D1B02","hex":1,"date":0})")
                                   << QStringList{"#1A2B3C"};
    QTest::newRow("entry not an object") << among("\"#FFFFFF\"") << QStringList{"#1A2B3C"};
    // A lone object and text that is not JSON cannot be read at all, so nothing loads, yet the log
    // line and the kept copy are still expected.
    QTest::newRow("object, not a list") << good << QStringList();
    QTest::newRow("not JSON") << QByteArray("[{\"id\":") << QStringList();
}

void TestHistoryManager::undecodableEntriesAreSkippedAndKept()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, loaded);

    TempPreferences preferences;
    preferences.store().setBytes(HistoryManager::userDefaultsKey, stored);
    LogCapture log;
    HistoryManager manager(preferences.store());
    QCOMPARE(hexes(manager.history()), loaded);
    QCOMPARE(log.lines(), QStringList{keptLine});

    // After an addition rewrites the list, the kept copy under the unreadable key must still hold
    // the original bytes.
    manager.addColor(QStringLiteral("#000000"));
    QCOMPARE(hexes(manager.history()), QStringList{"#000000"} + loaded);
    const auto reopened = preferences.reopened();
    QCOMPARE(reopened->bytes(PreferencesStore::unreadableKey(HistoryManager::userDefaultsKey)), stored);
}

void TestHistoryManager::emptyPreferencesGiveAnEmptyHistory()
{
    TempPreferences preferences;
    LogCapture log;
    const HistoryManager manager(preferences.store());
    QCOMPARE(manager.history(), QList<ColorHistoryItem>());
    QCOMPARE(log.lines(), QStringList());
    // Loading from an empty store must not create the preferences file.
    QVERIFY(!QFile::exists(preferences.filePath()));
}

QTEST_GUILESS_MAIN(TestHistoryManager)
#include "tst_historymanager.moc"
