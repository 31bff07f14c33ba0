/*
 * Tests cover the GIMP `.gpl` palette format. They check the exact bytes the writer produces,
 * round trips through `write` and `read`, lenient parsing of hand-written files, the precise error
 * message for each kind of broken input, and robustness against random bytes. They also check the
 * conversion into a five-slot library palette, file I/O including a size limit, and file-name
 * sanitising. The `contents` and `errorOf` helpers unwrap the variant `ReadResult`, so a single
 * `QCOMPARE` can check either outcome. `paletteOf` and `slotsOf` from the support headers build
 * the input palettes.
 */
#include "settings/gimppalette.h"
#include "settings/paletteexport.h"
#include "support/files.h"
#include "support/palettefixtures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// This registration is needed so `Contents` can be used as a column type in the data tables.
Q_DECLARE_METATYPE(GimpPalette::Contents)

namespace {

// On an error, this logs the message and returns an empty `Contents`, so the failing `QCOMPARE`
// still shows what the reader reported.
GimpPalette::Contents contents(const GimpPalette::ReadResult &result)
{
    if (const auto *error = std::get_if<GimpPalette::Error>(&result))
        qWarning("unexpected error: %s", qPrintable(error->message));
    return std::get_if<GimpPalette::Contents>(&result) ? std::get<GimpPalette::Contents>(result)
                                                       : GimpPalette::Contents{};
}

// A successful read yields an empty string, so a row that expects a message fails instead of
// passing silently.
QString errorOf(const GimpPalette::ReadResult &result)
{
    const auto *error = std::get_if<GimpPalette::Error>(&result);
    return error ? error->message : QString();
}

const QByteArray gimpHeader = "GIMP Palette\nName: Sunset\nColumns: 5\n#\n";

} // namespace

namespace GimpPalette {
// Found by QCOMPARE through the argument's namespace.
char *toString(const Contents &contents)
{
    // QTest releases the returned string with `delete[]`, which matches the `new[]` allocation
    // done by `qstrdup`.
    return qstrdup(qPrintable(
        QStringLiteral("name \"%1\", colours %2").arg(contents.name, contents.colors.join(QStringLiteral(", ")))));
}
} // namespace GimpPalette

class TestGimpPalette : public QObject
{
    Q_OBJECT

private slots:
    void writesWhatGimpWrites();
    void roundTrip_data();
    void roundTrip();
    void readsHandWrittenFiles_data();
    void readsHandWrittenFiles();
    void rejectsBrokenFiles_data();
    void rejectsBrokenFiles();
    void survivesRandomBytes();
    void keepsTheFirstFiveColours_data();
    void keepsTheFirstFiveColours();
    void filesOnDisk();
    void fileNameFor_data();
    void fileNameFor();
};

void TestGimpPalette::writesWhatGimpWrites()
{
    // The empty slot, "not a colour" and any other non-colours are left out. "ABC" expands to
    // AABBCC, and a leading '#' is accepted. Channels are right-aligned in three columns, followed
    // by a tab and upper-case hex.
    const LibraryPalette palette = paletteOf(QStringLiteral("Sunset"),
                                             slotsOf({"FF8000", "1e3a8a", nullptr, "ABC", "not a colour", "#000000"}));
    QCOMPARE(GimpPalette::write(palette),
             QByteArray("GIMP Palette\n"
                        "Name: Sunset\n"
                        "Columns: 5\n"
                        "#\n"
                        "255 128   0\t#FF8000\n"
                        " 30  58 138\t#1E3A8A\n"
                        "170 187 204\t#AABBCC\n"
                        "  0   0   0\t#000000\n"));
}

void TestGimpPalette::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<MyPaletteColor>>("colors");
    QTest::addColumn<GimpPalette::Contents>("expected");

    QTest::newRow("five colours, name with spaces")
        << "Warm Sunset Tones" << slotsOf({"FF8000", "1E3A8A", "000000", "FFFFFF", "7F7F7F"})
        << GimpPalette::Contents{"Warm Sunset Tones", {"FF8000", "1E3A8A", "000000", "FFFFFF", "7F7F7F"}};
    // The slots shown as colours are written as six digits; the rest are not
    // colours to any program.
    QTest::newRow("short, alpha, empty and junk slots") << "Mixed" << slotsOf({"abc", nullptr, "80FF0000", "zz12", ""})
                                                        << GimpPalette::Contents{"Mixed", {"AABBCC", "FF0000"}};
    // Each line break becomes a space, so "\r\n" turns into two spaces and U+2028 into one.
    QTest::newRow("line breaks in the name") << QStringLiteral("Two\nLines\r\nand\u2028more") << slotsOf({"010203"})
                                             << GimpPalette::Contents{"Two Lines  and more", {"010203"}};
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("Küstenfarben 海") << slotsOf({"0C2238"})
                                          << GimpPalette::Contents{QString::fromUtf8("Küstenfarben 海"), {"0C2238"}};
    // A name that looks like a comment or a key must come back unchanged, since the reader takes
    // everything after "Name:" as the name.
    QTest::newRow("comment sign and colon in the name")
        << "# Name: not a key" << slotsOf({"123456"}) << GimpPalette::Contents{"# Name: not a key", {"123456"}};
}

void TestGimpPalette::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QList<MyPaletteColor>, colors);
    QFETCH(GimpPalette::Contents, expected);
    const LibraryPalette palette = paletteOf(name, colors);
    // `contentsOf` and a full write-then-read must both give the same expectation, which keeps the
    // two paths consistent.
    QCOMPARE(GimpPalette::contentsOf(palette), expected);
    QCOMPARE(contents(GimpPalette::read(GimpPalette::write(palette))), expected);
}

// The reader ignores any text after the three numbers and ignores the Columns line. It accepts
// CRLF, a UTF-8 byte order mark, and extra spaces or tabs around lines and keys.
void TestGimpPalette::readsHandWrittenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<GimpPalette::Contents>("expected");

    const GimpPalette::Contents sunset{"Sunset", {"FF8000", "1E3A8A"}};
    QTest::newRow("as GIMP writes it") << gimpHeader + "255 128   0\tOrange\n 30  58 138\t#1E3A8A\n" << sunset;
    QTest::newRow("CRLF line ends") << QByteArray(gimpHeader + "255 128 0 Orange\n30 58 138\n").replace("\n", "\r\n")
                                    << sunset;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + gimpHeader + "255 128 0\n30 58 138\n" << sunset;
    QTest::newRow("spaces, tabs and names with spaces")
        << QByteArray("\n  GIMP Palette  \n\nName:Sunset   \n\tColumns:   16\n# made by hand\n"
                      "  255\t\t128 0   Burnt   Orange  \n30 58  138 Deep Sea Blue 2\n\n")
        << sunset;
    // Numbers are read in decimal with leading zeros allowed, so 0255 is 255 and the colour is
    // 00FF07.
    QTest::newRow("leading zeros") << QByteArray("GIMP Palette\n000 0255 007\n")
                                   << GimpPalette::Contents{"", {"00FF07"}};
    QTest::newRow("no name line") << QByteArray("GIMP Palette\n#\n1 2 3\n") << GimpPalette::Contents{"", {"010203"}};
    // When the name is given twice, the first one wins.
    QTest::newRow("first name counts") << QByteArray("GIMP Palette\nName: A\nName: B\n1 2 3\n")
                                       << GimpPalette::Contents{"A", {"010203"}};
    QTest::newRow("many colours, no final line feed")
        << QByteArray("GIMP Palette\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n6 6 6\n7 7 7")
        << GimpPalette::Contents{"", {"010101", "020202", "030303", "040404", "050505", "060606", "070707"}};
}

void TestGimpPalette::readsHandWrittenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(GimpPalette::Contents, expected);
    QCOMPARE(contents(GimpPalette::read(bytes)), expected);
}

void TestGimpPalette::rejectsBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString notPalette = QStringLiteral("the file is no GIMP palette: it does not begin with \"GIMP Palette\"");
    const QString notColor = QStringLiteral(
        "line %1 is not a colour: it needs three numbers from 0 to 255, then optionally a name");
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    // A byte order mark plus blank lines counts as an empty file, not as a file missing its
    // header.
    QTest::newRow("only blank lines and a byte order mark")
        << QByteArray("\xEF\xBB\xBF\r\n \n\t\n") << "the file is empty";
    QTest::newRow("header only") << QByteArray("GIMP Palette\n") << "the palette holds no colours";
    // A commented-out colour line does not count as a colour.
    QTest::newRow("header, name and comments") << gimpHeader + "# 255 0 0\n\n"
                                               << "the palette holds no colours";
    QTest::newRow("no header") << QByteArray("Name: Sunset\n255 128 0\n") << notPalette;
    // The header must match exactly, including case.
    QTest::newRow("header in other case") << QByteArray("gimp palette\n255 128 0\n") << notPalette;
    QTest::newRow("binary garbage with NUL bytes")
        << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\xFF\xFE", 19) << notPalette;
    QTest::newRow("NUL bytes after the header") << QByteArray("GIMP Palette\n\0\0\0\n", 17) << notColor.arg(2);
    QTest::newRow("value over 255") << gimpHeader + "255 128 0\n255 256 0 Too Bright\n"
                                    << "line 6 holds 256, but colour values run from 0 to 255";
    // This is 4 MiB of nines. The message shows only twelve digits followed by "...".
    QTest::newRow("huge value") << QByteArray("GIMP Palette\n1 2 ") + QByteArray(4 << 20, '9') + '\n'
                                << "line 2 holds 999999999999..., but colour values run from 0 to 255";
    QTest::newRow("two values") << QByteArray("GIMP Palette\n\n12 34\n") << notColor.arg(3);
    QTest::newRow("negative value") << QByteArray("GIMP Palette\n-1 0 0\n") << notColor.arg(2);
    QTest::newRow("fraction") << QByteArray("GIMP Palette\n1.5 0 0\n") << notColor.arg(2);
    QTest::newRow("hex instead of numbers") << QByteArray("GIMP Palette\r\n#FF8000\r\nFF8000\r\n") << notColor.arg(3);
    // Only known keys are accepted, so this line is parsed as a colour and fails.
    QTest::newRow("unknown key") << QByteArray("GIMP Palette\nDescription: warm\n1 2 3\n") << notColor.arg(2);
    QTest::newRow("huge line of letters") << QByteArray("GIMP Palette\n") + QByteArray(4 << 20, 'A') << notColor.arg(2);
}

void TestGimpPalette::rejectsBrokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QCOMPARE(errorOf(GimpPalette::read(bytes)), message);
}

// A fixed seed makes the 500 rounds reproducible from one run to the next.
void TestGimpPalette::survivesRandomBytes()
{
    // Random bytes after a header reach the colour-line parser; without one
    // the header check. Either way: an answer, never a crash.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 500; ++round) {
        // `bounded(1, 400)` excludes its upper bound, so lengths run from 1 to 399 bytes.
        QByteArray bytes(random.bounded(1, 400), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        if (round % 2)
            bytes.prepend("GIMP Palette\n");
        const GimpPalette::ReadResult result = GimpPalette::read(bytes);
        // A successful read must hold at least one colour, and a failed one must carry a message.
        if (const auto *read = std::get_if<GimpPalette::Contents>(&result))
            QVERIFY(!read->colors.isEmpty());
        else
            QVERIFY(!errorOf(result).isEmpty());
    }
}

// `cut` is the number of colours beyond five, which the library palette drops: 8 colours give a
// cut of 3. An empty name falls back to the file name passed in.
void TestGimpPalette::keepsTheFirstFiveColours_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<qsizetype>("cut");

    QTest::newRow("one, named") << 1 << "Sunset"
                                << "Sunset" << qsizetype(0);
    QTest::newRow("five, unnamed") << 5 << ""
                                   << "sunset-file" << qsizetype(0);
    QTest::newRow("six") << 6 << "Sunset"
                         << "Sunset" << qsizetype(1);
    QTest::newRow("eight") << 8 << "Sunset"
                           << "Sunset" << qsizetype(3);
}

void TestGimpPalette::keepsTheFirstFiveColours()
{
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    QFETCH(qsizetype, cut);

    GimpPalette::Contents read{name, {}};
    // Colours are numbered 000001, 000002, and so on, so each slot shows which input position it
    // came from.
    for (int i = 1; i <= count; ++i)
        read.colors << QStringLiteral("0000%1").arg(i, 2, 10, QLatin1Char('0'));
    const GimpPalette::Imported imported = GimpPalette::toLibraryPalette(read, QStringLiteral("sunset-file"));
    QCOMPARE(imported.name, expectedName);
    QCOMPARE(imported.cutColors, cut);
    QCOMPARE(imported.colors.size(), qsizetype(5));
    for (int i = 0; i < 5; ++i) {
        // Slot ids run from 1 to 5, and slots with no input colour hold `nullopt`.
        QCOMPARE(imported.colors[i].id, i + 1);
        QCOMPARE(imported.colors[i].hex,
                 i < count ? std::optional(QStringLiteral("0000%1").arg(i + 1, 2, 10, QLatin1Char('0')))
                           : std::nullopt);
    }
}

void TestGimpPalette::filesOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sunset.gpl"));
    const LibraryPalette palette = paletteOf(QStringLiteral("Sunset"), slotsOf({"FF8000", "1E3A8A"}));
    // The old contents must be replaced, not appended to.
    writeFile(path, "old contents");
    // `writeFile` returns an optional message that is empty on success. The gpl export must give
    // exactly the bytes that `GimpPalette::write` gives.
    QVERIFY(!PaletteExport::writeFile(path, PaletteExport::write(palette, PaletteExport::Form::gpl)));
    QCOMPARE(readFile(path), GimpPalette::write(palette));
    QCOMPARE(contents(GimpPalette::readFile(path)), GimpPalette::contentsOf(palette));

    // A path inside a missing directory cannot be created, so an error message is expected.
    const auto unwritable = PaletteExport::writeFile(dir.filePath(QStringLiteral("missing/sunset.gpl")),
                                                     GimpPalette::write(palette));
    QVERIFY(unwritable);
    QVERIFY2(unwritable->startsWith(QStringLiteral("the file cannot be written (")), qPrintable(*unwritable));

    // Both a missing file and a directory must fail with the read-error prefix.
    for (const QString &unreadable : {dir.filePath(QStringLiteral("absent.gpl")), dir.path()}) {
        const QString message = errorOf(GimpPalette::readFile(unreadable));
        QVERIFY2(message.startsWith(QStringLiteral("the file cannot be read (")), qPrintable(message));
    }

    // A file past the limit is refused before it is parsed, though it starts
    // like a palette.
    const QString huge = dir.filePath(QStringLiteral("huge.gpl"));
    // This writes 16 MiB of '#' plus the header. Parsed, that would be one colour and a comment
    // line, so only the size check can produce this error.
    writeFile(huge, gimpHeader + "1 2 3\n" + QByteArray(16 << 20, '#'));
    QCOMPARE(errorOf(GimpPalette::readFile(huge)),
             QStringLiteral("the file is larger than 16 MB, far too large for a palette"));
}

// Slashes, backslashes and tabs become '-', and a line break becomes a space. Leading spaces, dots
// and dashes are removed. A name that ends up empty becomes "Palette".
void TestGimpPalette::fileNameFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Warm Sunset"
                           << "Warm Sunset.gpl";
    QTest::newRow("path separators") << "Red/Green\\Blue"
                                     << "Red-Green-Blue.gpl";
    QTest::newRow("line break and tab") << "Two\nLines\tTab"
                                        << "Two Lines-Tab.gpl";
    QTest::newRow("leading dot and dash") << " .-.hidden"
                                          << "hidden.gpl";
    QTest::newRow("empty") << ""
                           << "Palette.gpl";
    QTest::newRow("only dots") << ".."
                               << "Palette.gpl";
}

void TestGimpPalette::fileNameFor()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(GimpPalette::fileNameFor(name), fileName);
}

QTEST_GUILESS_MAIN(TestGimpPalette)
#include "tst_gimppalette.moc"
