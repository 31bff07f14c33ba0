/*
 * Tests ColorNameManager, which parses a CSV of names and hex colours into entries and returns the
 * nearest name for a colour. Fixtures are written into a temporary folder by writeList. loadText
 * parses bytes directly, while loadPalette reads a file and logs the outcome, which LogCapture
 * collects. The indexed search is checked against scanName, a linear scan with the same distance
 * and tie rule. Further tests cover failed loads, the shared instance, and a built-in table that
 * must equal the parse of the shipped list.
 */
#include "color/colornamemanager.h"
#include "support/logcapture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cfloat>

namespace {

// The plain front-to-back scan the indexed search must agree with.
QString scanName(const ColorNameManager &list, const ColorValue &color)
{
    // Entries hold channels in the 0 to 255 range, so the query is scaled up to match.
    const double R = color.red * 255, G = color.green * 255, B = color.blue * 255;
    // With no entries the loop never runs and the result is "Unknown".
    QString best = QStringLiteral("Unknown");
    double bestDistance = DBL_MAX;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const ColorNameManager::ColorEntry e = list.entry(i);
        const double rmean = (R + e.r) / 2;
        const double dR = R - e.r, dG = G - e.g, dB = B - e.b;
        // A redmean-weighted squared distance. For FD0000 against Almost Red (FE): rmean 253.5, dR
        // -1, about 2.99. Against Red (FF): rmean 254, dR -2, about 11.97. So Almost Red wins.
        const double distance = (2 + rmean / 256) * dR * dR + 4 * dG * dG + (2 + (255 - rmean) / 256) * dB * dB;
        // The strict less-than keeps the first of equally distant entries, which is the tie rule
        // the indexed search must follow.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = e.name;
        }
        // No later entry can beat a distance of zero, and stopping here keeps the first exact
        // match.
        if (distance == 0)
            break;
    }
    return best;
}

} // namespace

class TestColorNameManager : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void lineBreaks();
    void nearestAndTies();
    void headerOnlyList();
    void missingFile();
    void unreadableFile();
    void indexedSearchAgreesWithScan();
    void sharedInstanceUsesShippedList();
    void shippedTableIsTheParsedList();
    void editedShippedListIsParsed();

private:
    QString writeList(const QByteArray &content);
    // One folder is shared by all tests and removed with the test object.
    QTemporaryDir m_dir;
    // Counts files written, so each fixture gets a new name.
    int m_files = 0;
};

QString TestColorNameManager::writeList(const QByteArray &content)
{
    // The counter is increased before use, giving list1.csv, list2.csv and so on.
    const QString path = m_dir.filePath(QStringLiteral("list%1.csv").arg(++m_files));
    QFile file(path);
    // A fixture that cannot be written in full stops the whole run rather than testing a partial
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture");
    return path;
}

void TestColorNameManager::parsing_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name"); // empty with hex "-" when skipped
    QTest::addColumn<QString>("hex");

    QTest::newRow("plain") << QByteArray("Red,#FF0000") << "Red"
                           << "#FF0000";
    QTest::newRow("blanks and no #") << QByteArray("  Navy , 000080 ") << "Navy"
                                     << "#000080";
    QTest::newRow("quoted name") << QByteArray("\"Sea Blue\",#006994") << "Sea Blue"
                                 << "#006994";
    QTest::newRow("extra columns ignored") << QByteArray("Olive,#808000,good, very good") << "Olive"
                                           << "#808000";
    QTest::newRow("shorthand") << QByteArray("Grey,#888") << "Grey"
                               << "#888888";
    QTest::newRow("empty name accepted") << QByteArray(",#123456") << ""
                                         << "#123456";
    // Punctuation is trimmed only from the ends of a name: the trailing "!" goes, the inner
    // apostrophes stay.
    QTest::newRow("inner punctuation kept") << QByteArray("Rock 'n' Roll!,#112233") << "Rock 'n' Roll"
                                            << "#112233";
    QTest::newRow("five digits skipped") << QByteArray("Deep,#12345") << ""
                                         << "-";
    QTest::newRow("no comma skipped") << QByteArray("Bad") << ""
                                      << "-";
    QTest::newRow("no hex skipped") << QByteArray("Nohex,") << ""
                                    << "-";
    QTest::newRow("non-ASCII name") << QByteArray("Gr\xc3\xbcn,#00FF00") << QString::fromUtf8("Gr\u00FCn") << "#00FF00";
    QTest::newRow("guillemets trimmed") << QByteArray("\xc2\xab"
                                                      "Bleu\xc2\xbb,#0000FF")
                                        << "Bleu"
                                        << "#0000FF";
    QTest::newRow("no-break spaces trimmed") << QByteArray("\xc2\xa0Navy\xe3\x80\x80,#000080") << "Navy"
                                             << "#000080";
    // A character beyond the BMP ends the trimming, punctuation or not.
    QTest::newRow("astral punctuation kept")
        << QByteArray("Line\xf0\x90\x84\x80,#010203") << QString::fromUtf8("Line\U00010100") << "#010203";
    // Eight digits are read with the first pair as alpha, which is dropped: 80FF8000 gives
    // #FF8000.
    QTest::newRow("alpha digits") << QByteArray("Glass,#80FF8000") << "Glass"
                                  << "#FF8000";
    QTest::newRow("hex with inner blanks skipped") << QByteArray("Gap,#12 3456") << ""
                                                   << "-";
    // No-break spaces around the hex are trimmed, and the digits compare as #ABCDEF whatever their
    // case.
    QTest::newRow("hex between no-break spaces") << QByteArray("Nbsp,\xc2\xa0#AbCdEf\xc2\xa0") << "Nbsp"
                                                 << "#ABCDEF";
}

void TestColorNameManager::parsing()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(QString, hex);
    ColorNameManager list;
    // The header is prepended because the first line is always skipped, whatever it holds.
    list.loadText("name,hex\n" + line + "\n");
    // A "-" row expects the line to be skipped, leaving no entries.
    if (hex == u"-") {
        QCOMPARE(list.size(), 0);
        return;
    }
    QCOMPARE(list.size(), 1);
    const ColorNameManager::ColorEntry entry = list.entry(0);
    QCOMPARE(entry.name, name);
    const ColorValue color = *ColorValue::fromHex(hex);
    // Channels are compared on the 0 to 255 scale the entries use.
    QCOMPARE(entry.r, color.red * 255);
    QCOMPARE(entry.g, color.green * 255);
    QCOMPARE(entry.b, color.blue * 255);
}

void TestColorNameManager::lineBreaks()
{
    // CR-LF gives an empty line in between; NEL, LS and PS also end lines.
    const QString text = QStringLiteral(
        "Red,#FF0000\r\nA,#000001\r\nB,#000002\u0085C,#000003\u2028D,#000004\u2029E,#000005");
    ColorNameManager list;
    list.loadText(text.toUtf8());
    QStringList names;
    for (qsizetype i = 0; i < list.size(); ++i)
        names << list.entry(i).name;
    // The first line is the header, whatever it holds.
    QCOMPARE(names, (QStringList{"A", "B", "C", "D", "E"}));
}

void TestColorNameManager::nearestAndTies()
{
    ColorNameManager manager;
    manager.loadPalette(
        writeList("name,hex\nFirst Black,#000000\nSecond Black,#000000\nRed,#FF0000\nAlmost Red,#FE0000\n"
                  "Blue,#0000FF\n"));
    QVERIFY(manager.isLoaded());
    QCOMPARE(manager.size(), 5);
    // Two entries are both exact for black; the earlier one wins.
    QCOMPARE(manager.findClosestColorName(ColorValue::black()), QStringLiteral("First Black"));
    QCOMPARE(manager.findClosestColorName(ColorValue{1, 0, 0, 1}), QStringLiteral("Red"));
    QCOMPARE(manager.findClosestColorName(*ColorValue::fromHex(QStringLiteral("FD0000"))),
             QStringLiteral("Almost Red"));
    // 1010F0 is nearer Blue than any black or red entry.
    QCOMPARE(manager.findClosestColorName(*ColorValue::fromHex(QStringLiteral("1010F0"))), QStringLiteral("Blue"));
    // Alpha plays no part.
    QCOMPARE(manager.findClosestColorName(ColorValue{1, 0, 0, 0.2}), QStringLiteral("Red"));
}

void TestColorNameManager::headerOnlyList()
{
    LogCapture log;
    ColorNameManager manager;
    manager.loadPalette(writeList("name,hex\n"));
    QVERIFY(manager.isLoaded());
    QCOMPARE(manager.size(), 0);
    // A successful load logs its count even when it is zero.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("ColorNameManager: Loaded 0 colors")});
    // An empty list gives "Unknown" instead of failing.
    QCOMPARE(manager.findClosestColorName(ColorValue::white()), QStringLiteral("Unknown"));
}

void TestColorNameManager::missingFile()
{
    LogCapture log;
    ColorNameManager manager;
    manager.loadPalette(m_dir.filePath(QStringLiteral("absent.csv")));
    QVERIFY(!manager.isLoaded());
    // The logged message names colornames.csv whatever path was given.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("ColorNameManager: Failed to find colornames.csv in bundle")});
    QCOMPARE(manager.findClosestColorName(ColorValue::black()), QStringLiteral("Unknown"));
}

void TestColorNameManager::unreadableFile()
{
    // A folder in place of the file, bytes that are not UTF-8, and too many bytes.
    LogCapture log;
    ColorNameManager folder;
    // A folder path in place of a file.
    folder.loadPalette(m_dir.path());
    QVERIFY(!folder.isLoaded());
    ColorNameManager binary;
    // One bad byte sequence fails the whole file, even though the Red line before it is valid.
    binary.loadPalette(writeList("name,hex\nRed,#FF0000\n\xff\xfe\xfd\n"));
    QVERIFY(!binary.isLoaded());
    // A device that never ends is refused after the limit, not read forever.
    ColorNameManager endless;
    endless.loadPalette(QStringLiteral("/dev/zero"));
    QVERIFY(!endless.isLoaded());
    ColorNameManager huge;
    // Header plus maximumListBytes bytes goes past the limit by the header's length.
    huge.loadPalette(writeList("name,hex\n" + QByteArray(ColorNameManager::maximumListBytes, 'a')));
    QVERIFY(!huge.isLoaded());
    const QStringList lines = log.lines();
    // One error line for each of the four failed loads. The third, from the endless device,
    // reports the size limit.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[2].endsWith(QStringLiteral("larger than 16 MB")), qPrintable(lines[2]));
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("ColorNameManager: Error loading CSV: ")), qPrintable(line));
    // A failed load leaves no entries, so even an exact red finds nothing.
    QCOMPARE(binary.findClosestColorName(ColorValue{1, 0, 0, 1}), QStringLiteral("Unknown"));
}

void TestColorNameManager::indexedSearchAgreesWithScan()
{
    ColorNameManager manager;
    manager.loadPalette(ColorNameManager::locateShippedList());
    QVERIFY(manager.size() > 30000);
    // A fixed seed makes the same 3000 samples each run, so a failure can be repeated.
    QRandomGenerator random(20261211);
    for (int i = 0; i < 3000; ++i) {
        ColorValue color;
        // Every third sample is an exact list colour, which tests the first-of-equals rule.
        if (i % 3 == 0) {
            // Exact list colours, where the first of equal entries must win.
            const auto e = manager.entry(random.bounded(int(manager.size())));
            // Dividing by 255 returns the entry to the 0 to 1 scale, so the distance to that entry
            // is exact zero.
            color = {e.r / 255, e.g / 255, e.b / 255, 1};
        } else {
            color = {random.generateDouble(), random.generateDouble(), random.generateDouble(), 1};
        }
        QCOMPARE(manager.findClosestColorName(color), scanName(manager, color));
    }
    // Greys from 0 to 255 in steps of 5, all channels equal.
    for (int level = 0; level <= 255; level += 5) {
        const ColorValue grey{level / 255.0, level / 255.0, level / 255.0, 1};
        QCOMPARE(manager.findClosestColorName(grey), scanName(manager, grey));
    }
}

void TestColorNameManager::sharedInstanceUsesShippedList()
{
    LogCapture log;
    ColorNameManager &shared = ColorNameManager::shared();
    QVERIFY(shared.isLoaded());
    // Both calls must return the same object.
    QCOMPARE(&shared, &ColorNameManager::shared());
    QCOMPARE(shared.findClosestColorName(ColorValue::white()), QStringLiteral("White"));
    QCOMPARE(shared.findClosestColorName(ColorValue::black()), QStringLiteral("Black"));
    QCOMPARE(shared.findClosestColorName(ColorValue{1, 0, 0, 1}), QStringLiteral("Red"));
    // Exactly one log line is expected, so the list is loaded once in this run and the later
    // lookups do not reload it.
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().first().startsWith(QStringLiteral("ColorNameManager: Loaded 3")));
}

void TestColorNameManager::shippedTableIsTheParsedList()
{
    // The table built in is what parsing the shipped file gives, entry for entry.
    QFile file(ColorNameManager::locateShippedList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The built-in table must exist, and its stored size and hash must match the shipped file's
    // bytes.
    const ShippedColorNames *shipped = shippedColorNames();
    QVERIFY(shipped);
    QCOMPARE(shipped->listSize, bytes.size());
    QCOMPARE(shipped->listHash, colorListHash(bytes));
    ColorNameManager parsed;
    parsed.loadText(bytes);
    const ColorNameTable &a = parsed.table(), &b = shipped->table;
    QCOMPARE(a.entries.size(), b.entries.size());
    // Entries compare by name offset and channels, so the names buffer is checked separately
    // below.
    QVERIFY(std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), [](const auto &x, const auto &y) {
        return x.nameStart == y.nameStart && x.r == y.r && x.g == y.g && x.b == y.b;
    }));
    QVERIFY(a.names == b.names);
    // The byGreen index must match element for element too.
    QVERIFY(std::equal(a.byGreen.begin(), a.byGreen.end(), b.byGreen.begin(), b.byGreen.end()));
}

void TestColorNameManager::editedShippedListIsParsed()
{
    // One name changed, the file's size kept: the edit is read, not the table.
    QFile file(ColorNameManager::locateShippedList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Searching with the leading newline finds White at the start of a line.
    const qsizetype white = bytes.indexOf("\nWhite,#ffffff");
    QVERIFY(white > 0);
    // The replacement has the same length and skips the newline, so the file's size matches the
    // shipped one and only its content differs.
    bytes.replace(white + 1, 5, "Wxite");
    ColorNameManager manager;
    manager.loadPalette(writeList(bytes));
    QCOMPARE(manager.findClosestColorName(ColorValue::white()), QStringLiteral("Wxite"));
    // Entries other than the edited one still come from the edited file as before.
    QCOMPARE(manager.findClosestColorName(ColorValue::black()), QStringLiteral("Black"));
}

QTEST_GUILESS_MAIN(TestColorNameManager)
#include "tst_colornamemanager.moc"
