/*
 * Runs the command-line program as a child process through runTintora and checks its standard
 * output, standard error and exit code. Each test builds an argument list, sometimes feeds text on
 * standard input, then compares the whole output or chosen lines and JSON keys. Exit code 0 means
 * success. Code 2 covers usage errors and runs where one colour was bad but the others were still
 * processed. Code 1 covers unusable files and suggestions that find no colour. The locale test
 * runs the same arguments under C and under a decimal-comma locale and requires identical output.
 */
#include "support/decimalcommalocale.h"
#include "support/tintoraprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = TintoraRun;

// A short form for tests that need only arguments and input. Tests that set an environment call
// runTintora directly.
Run tintora(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    return runTintora(arguments, input);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void infoText();
    void infoJson();
    void infoFormat();
    void badColourKeepsGoing_data();
    void badColourKeepsGoing();
    void readsStandardInput();
    void report();
    void contrast();
    void harmony();
    void simulate();
    void suggest_data();
    void suggest();
    void suggestNone();
    void otherNameList();
    void usageErrors_data();
    void usageErrors();
    void unusableFiles_data();
    void unusableFiles();
    void unusableProfileVariable();
    void helpAndVersion();
    void outputIsAlikeInEveryLocale_data();
    void outputIsAlikeInEveryLocale();
};

void TestCli::infoText()
{
    // Two colours in one call: the first written with # and six digits, the second as three-digit
    // shorthand, which must expand to #FFFFFF.
    const Run run = tintora({QStringLiteral("info"), QStringLiteral("#1A2B3C"), QStringLiteral("fff")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 22); // two blocks of ten, a blank line between, a final line feed
    QCOMPARE(lines[0], QStringLiteral("HEX      #1A2B3C"));
    QCOMPARE(lines[1], QStringLiteral("RGB      rgb(26, 43, 60)"));
    QCOMPARE(lines[2], QStringLiteral("LAB      lab(17, -3, -13)"));
    QCOMPARE(lines[3], QStringLiteral("HSB      hsb(210, 57%, 24%)"));
    QCOMPARE(lines[4], QStringLiteral("HSL      hsl(210, 40%, 17%)"));
    QCOMPARE(lines[5], QStringLiteral("OpenGL   rgba(0.10196, 0.16863, 0.23529, 1.0)"));
    // For this colour only the CMYK prefix is checked, whereas white's CMYK row below is compared
    // in full.
    QVERIFY(lines[6].startsWith(QStringLiteral("CMYK     cmyk(")));
    QCOMPARE(lines[7], QStringLiteral("Name     Tangaroa"));
    QCOMPARE(lines[8], QStringLiteral("OKLab    oklab(28.26% -0.0137 -0.0363)"));
    QCOMPARE(lines[9], QStringLiteral("OKLCH    oklch(28.26% 0.0388 249.34)"));
    QCOMPARE(lines[10], QString());
    QCOMPARE(lines[11], QStringLiteral("HEX      #FFFFFF"));
    // Rows 12 and 14 to 16 are not checked for white. The rows checked are those whose values are
    // exact for pure white.
    QCOMPARE(lines[13], QStringLiteral("LAB      lab(100, 0, 0)"));
    QCOMPARE(lines[17], QStringLiteral("CMYK     cmyk(0%, 0%, 0%, 0%)"));
    QCOMPARE(lines[18], QStringLiteral("Name     White"));
    QCOMPARE(lines[19], QStringLiteral("OKLab    oklab(100.00% 0.0000 0.0000)"));
    QCOMPARE(lines[20], QStringLiteral("OKLCH    oklch(100.00% 0 0)"));
    QCOMPARE(lines[21], QString());
}

void TestCli::infoJson()
{
    const Run run = tintora(
        {QStringLiteral("--json"), QStringLiteral("info"), QStringLiteral("FF0000"), QStringLiteral("#000")});
    QCOMPARE(run.exitCode, 0);
    // With --json, one object is printed per colour on its own line, so trimming the final line
    // feed leaves exactly two lines.
    const QStringList lines = run.out.trimmed().split(u'\n');
    QCOMPARE(lines.size(), 2);
    // The prefix check pins the key order, which the parsed QJsonObject cannot show because it
    // returns keys sorted.
    QVERIFY(
        lines[0].startsWith(QStringLiteral(R"x({"hex":"#FF0000","rgb":"rgb(255, 0, 0)","lab":"lab(54, 81, 70)",)x")));
    const QJsonObject red = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    // Ten keys, one for each of the ten rows of the text output.
    QCOMPARE(red.keys().size(), 10);
    QCOMPARE(red[QStringLiteral("hsl")].toString(), QStringLiteral("hsl(0, 100%, 50%)"));
    QCOMPARE(red[QStringLiteral("opengl")].toString(), QStringLiteral("rgba(1.00000, 0.00000, 0.00000, 1.0)"));
    QCOMPARE(red[QStringLiteral("name")].toString(), QStringLiteral("Red"));
    QCOMPARE(red[QStringLiteral("oklab")].toString(), QStringLiteral("oklab(62.80% 0.2249 0.1258)"));
    QCOMPARE(red[QStringLiteral("oklch")].toString(), QStringLiteral("oklch(62.80% 0.2577 29.23)"));
    QCOMPARE(QJsonDocument::fromJson(lines[1].toUtf8()).object()[QStringLiteral("name")].toString(),
             QStringLiteral("Black"));
}

void TestCli::infoFormat()
{
    // The shipped names, a template with braces, standard input and a bad colour among them.
    const Run run = tintora({QStringLiteral("info"), QStringLiteral("--format"),
                             QStringLiteral(".{name-slug} {{ color: #{hex}; }} /* {name}, {r} {g} {b} */"),
                             QStringLiteral("2F4F4F"), QStringLiteral("-"), QStringLiteral("nope")},
                            QByteArray("#FFF\n"));
    // Exit code 2 comes from 'nope', yet both good colours are still printed in order: one from
    // the arguments and one read from standard input through "-".
    QCOMPARE(run.exitCode, 2);
    // A doubled brace prints one literal brace. {hex} gives six lower-case digits without #, and
    // {name-slug} lower-cases the name and joins its words with hyphens.
    QCOMPARE(run.out, QStringLiteral(".dark-slate-grey { color: #2f4f4f; } /* Dark Slate Grey, 47 79 79 */\n"
                                     ".white { color: #ffffff; } /* White, 255 255 255 */\n"));
    QVERIFY2(run.err.startsWith(QStringLiteral("tintora: 'nope' is not a colour")), qPrintable(run.err));

    const Run preset = tintora(
        {QStringLiteral("info"), QStringLiteral("--format"), QStringLiteral("oklch({L}% {C} {H})"), QStringLiteral("1A2B3C")});
    QCOMPARE(preset.exitCode, 0);
    QCOMPARE(preset.out, QStringLiteral("oklch(28.26% 0.0388 249.34)\n"));
}

void TestCli::badColourKeepsGoing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("bad");
    // Each row puts one bad value between two good ones. out holds only the good colours' names,
    // and bad is the text the error must quote.
    QTest::newRow("arguments") << QStringList{"name", "fff", "nope", "000"} << QByteArray() << "White\nBlack\n"
                               << "nope";
    // On standard input the empty line between the colours is passed over without any message, so
    // 12345 is the only error.
    QTest::newRow("standard input") << QStringList{"name", "-"} << QByteArray("fff\n12345\n\n000\n") << "White\nBlack\n"
                                    << "12345";
}

void TestCli::badColourKeepsGoing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(QString, bad);
    const Run run = tintora(arguments, input);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, out);
    const QStringList errors = run.err.trimmed().split(u'\n');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("tintora: '%1' is not a colour").arg(bad)), qPrintable(errors[0]));
    // The single error line must also show #1A2B3C, a colour written in a form the program
    // accepts.
    QVERIFY(errors[0].contains(QStringLiteral("#1A2B3C")));
}

void TestCli::readsStandardInput()
{
    QByteArray input;
    for (int i = 0; i < 2000; ++i)
        input += QByteArray::number(i * 8191 % 0xFFFFFF, 16).rightJustified(6, '0') + "\r\n";
    const Run run = tintora({QStringLiteral("info"), QStringLiteral("--json"), QStringLiteral("-")}, input);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.trimmed().split(u'\n');
    // One output line per input line, so no colour was dropped or split.
    QCOMPARE(lines.size(), 2000);
    QCOMPARE(QJsonDocument::fromJson(lines[1].toUtf8()).object()[QStringLiteral("hex")].toString(),
             QStringLiteral("#001FFF"));
}

void TestCli::report()
{
    const Run text = tintora({QStringLiteral("report"), QStringLiteral("777"), QStringLiteral("#FFFFFF")});
    QCOMPARE(text.exitCode, 0);
    // The fields are separated by a middle dot, a non-ASCII character, so the expected text is
    // built with fromUtf8.
    QCOMPARE(text.out,
             QString::fromUtf8("Foreground: Hex #777777 · RGB rgb(119, 119, 119) · HSB hsb(0, 0%, 47%) · HSL "
                               "hsl(0, 0%, 47%) · OpenGL rgba(0.46667, 0.46667, 0.46667, 1.0)\n"
                               "Background: Hex #FFFFFF · RGB rgb(255, 255, 255) · HSB hsb(0, 0%, 100%) · HSL "
                               "hsl(0, 0%, 100%) · OpenGL rgba(1.00000, 1.00000, 1.00000, 1.0)\n"
                               "Contrast Ratio: 4.48:1\n"
                               "WCAG Compliance: AA Large (Pass) · AA (Fail) · AAA (Fail)\n"));

    const Run json = tintora(
        {QStringLiteral("report"), QStringLiteral("--json"), QStringLiteral("777"), QStringLiteral("fff")});
    QCOMPARE(json.exitCode, 0);
    QVERIFY(json.out.endsWith(QStringLiteral("}\n")));
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // Here the ratio is a string with two decimals, the same 4.48 as in the text output, whereas
    // contrast's JSON gives it as a number.
    QCOMPARE(object[QStringLiteral("ratio")].toString(), QStringLiteral("4.48"));
    QCOMPARE(object[QStringLiteral("colors")][QStringLiteral("background")][QStringLiteral("name")].toString(),
             QStringLiteral("White"));
}

void TestCli::contrast()
{
    const Run text = tintora({QStringLiteral("contrast"), QStringLiteral("777777"), QStringLiteral("FFFFFF")});
    QCOMPARE(text.exitCode, 0);
    // At 4.48:1, #777777 on white is just under 4.5, so normal text fails AA, large text passes AA
    // at 3, and large text fails AAA at 4.5. Greys come out of every simulation unchanged, so all
    // four simulated ratios equal the plain one.
    QCOMPARE(text.out,
             QStringLiteral("Ratio       4.48:1\n"
                            "Summary     Large Text (AA Large)\n"
                            "Normal AA   Fail\n"
                            "Normal AAA  Fail\n"
                            "Large AA    Pass\n"
                            "Large AAA   Fail\n"
                            "APCA        Lc 71.1 (Content text)\n"
                            "Protanopia  4.48:1\n"
                            "Deuteranopia 4.48:1\n"
                            "Tritanopia  4.48:1\n"
                            "Achromatopsia 4.48:1\n"));
    // Light text on dark is negative; red on green reads better without red cones, worse without green.
    const Run lightOnDark = tintora({QStringLiteral("contrast"), QStringLiteral("FF0000"), QStringLiteral("00FF00")});
    QCOMPARE(lightOnDark.exitCode, 0);
    QVERIFY2(lightOnDark.out.endsWith(QStringLiteral("APCA        Lc 44.6 (Spot text)\n"
                                                     "Protanopia  5.01:1\n"
                                                     "Deuteranopia 2.19:1\n"
                                                     "Tritanopia  2.91:1\n"
                                                     "Achromatopsia 2.92:1\n")),
             qPrintable(lightOnDark.out));
    const Run reversed = tintora({QStringLiteral("contrast"), QStringLiteral("FFFFFF"), QStringLiteral("888888")});
    // Only the APCA line is checked. It is matched with its leading line feed so the match cannot
    // start inside another line.
    QVERIFY2(reversed.out.contains(QStringLiteral("\nAPCA        Lc -68.5 (Content text)\n")),
             qPrintable(reversed.out));

    // One side from standard input, paired with the fixed other side.
    const Run json = tintora(
        {QStringLiteral("contrast"), QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("000")},
        "FFFFFF\n000000\n");
    // Each input line is the foreground against the fixed 000. FFFFFF gives the highest ratio, 21,
    // and 000000 gives 1, which fails every level.
    QCOMPARE(json.exitCode, 0);
    const QStringList lines = json.out.trimmed().split(u'\n');
    QCOMPARE(lines.size(), 2);
    const QJsonObject white = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    QCOMPARE(white[QStringLiteral("ratio")].toDouble(), 21.0);
    QCOMPARE(white[QStringLiteral("title")].toString(), QStringLiteral("Excellent"));
    QCOMPARE(white[QStringLiteral("score")].toString(), QStringLiteral("AAA"));
    QCOMPARE(white[QStringLiteral("level")].toString(), QStringLiteral("aaa"));
    QVERIFY(white[QStringLiteral("normalAAA")].toBool());
    const QJsonObject same = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    QCOMPARE(same[QStringLiteral("ratio")].toDouble(), 1.0);
    QCOMPARE(same[QStringLiteral("level")].toString(), QStringLiteral("fail"));
    QVERIFY(!same[QStringLiteral("largeAA")].toBool());

    // The APCA value and the simulated ratios at full precision, after every key there was.
    const Run full = tintora(
        {QStringLiteral("contrast"), QStringLiteral("--json"), QStringLiteral("#1E3A8A"), QStringLiteral("#FDE68A")});
    QCOMPARE(full.exitCode, 0);
    // String checks pin key order, which the parsed object cannot show: ratio comes first and
    // apcaLc straight after largeAAA.
    QVERIFY(full.out.startsWith(QStringLiteral(R"x({"ratio":)x")));
    QVERIFY(full.out.contains(QStringLiteral(R"x("largeAAA":true,"apcaLc":)x")));
    const QJsonObject object = QJsonDocument::fromJson(full.out.toUtf8()).object();
    // Eleven top-level keys, with the vision object counting as one.
    QCOMPARE(object.keys().size(), 11);
    // Values computed once by a separate Python script of the same formulas.
    QCOMPARE(object[QStringLiteral("apcaLc")].toDouble(), 79.00027017632392);
    QCOMPARE(object[QStringLiteral("apcaLevel")].toString(), QStringLiteral("Body text"));
    const QJsonObject vision = object[QStringLiteral("vision")].toObject();
    QCOMPARE(vision.keys().size(), 4);
    QCOMPARE(vision[QStringLiteral("protanopia")].toDouble(), 7.228121382158004);
    QCOMPARE(vision[QStringLiteral("deuteranopia")].toDouble(), 8.750820531975277);
    QCOMPARE(vision[QStringLiteral("tritanopia")].toDouble(), 7.168371461920441);
    QCOMPARE(vision[QStringLiteral("achromatopsia")].toDouble(), 8.307518908862521);
}

void TestCli::harmony()
{
    const Run text = tintora({QStringLiteral("harmony"), QStringLiteral("FF0000")});
    QCOMPARE(text.exitCode, 0);
    // Tone on tone takes five brightness steps of 0.1 ending at the input: 0x99, 0xB3, 0xCC, 0xE6
    // and 0xFF are 0.6 to 1.0 of 255. Tone and tone keeps the input's strength and turns the hue
    // by 72 degrees each step.
    QCOMPARE(text.out,
             QStringLiteral("Complement     #00FFFF\n"
                            "Tone on tone   #990000 #B30000 #CC0000 #E60000 #FF0000\n"
                            "Tone and tone  #FF0000 #CCFF00 #00FF66 #0066FF #CC00FF\n"));
    const Run json = tintora({QStringLiteral("harmony"), QStringLiteral("--json"), QStringLiteral("000")});
    // For black, tone on tone starts at the input and climbs in the same 0.1 steps up to 0x66, 0.4
    // of 255. Turning the hue of black changes nothing, so all five tone-and-tone entries stay
    // #000000.
    QCOMPARE(
        json.out,
        QStringLiteral(R"x({"complement":"#FFFFFF","toneOnTone":["#000000","#1A1A1A","#333333","#4D4D4D","#666666"],)x"
                       R"x("toneAndTone":["#000000","#000000","#000000","#000000","#000000"]})x"
                       "\n"));
}

void TestCli::simulate()
{
    const Run text = tintora({QStringLiteral("simulate"), QStringLiteral("FF0000"), QStringLiteral("#808080")});
    QCOMPARE(text.exitCode, 0);
    // The four simulations of red come first, a blank line follows, then the four of #808080, a
    // grey that every simulation leaves as it is.
    QCOMPARE(text.out,
             QStringLiteral("Protanopia  #6D5F00\n"
                            "Deuteranopia #A39000\n"
                            "Tritanopia  #FF000F\n"
                            "Achromatopsia #7F7F7F\n"
                            "\n"
                            "Protanopia  #808080\n"
                            "Deuteranopia #808080\n"
                            "Tritanopia  #808080\n"
                            "Achromatopsia #808080\n"));

    // Colours from standard input, one object each, a bad one reported and skipped.
    const Run json = tintora({QStringLiteral("simulate"), QStringLiteral("--json"), QStringLiteral("-")},
                             "1e3a8a\nnope\n#00f\n");
    // Exit 2 comes from the bad line, while the colours before and after it still give their
    // objects. #00f expands to #0000FF.
    QCOMPARE(json.exitCode, 2);
    QVERIFY(json.err.startsWith(QStringLiteral("tintora: 'nope' is not a colour")));
    QCOMPARE(json.out,
             QStringLiteral(R"x({"hex":"#1E3A8A","protanopia":"#00458D","deuteranopia":"#003B88",)x"
                            R"x("tritanopia":"#004E5C","achromatopsia":"#404040"})x"
                            "\n"
                            R"x({"hex":"#0000FF","protanopia":"#0059FF","deuteranopia":"#003DFB",)x"
                            R"x("tritanopia":"#006B96","achromatopsia":"#4C4C4C"})x"
                            "\n"));
}

void TestCli::suggest_data()
{
    QTest::addColumn<QStringList>("arguments"); // the foreground and background first
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("minimum");

    // An empty hex means only the format and the minimum ratio are checked, not an exact colour.
    // minimum is the ratio the level needs: 4.5 for AA, 7 for AAA, and 3 and 4.5 for large text.
    // "passes as it is" keeps the input and reports changed as false.
    QTest::newRow("AA by default") << QStringList{"777", "fff"} << "#767676"
                                   << "AA" << false << true << 4.5;
    QTest::newRow("AAA") << QStringList{"FF8800", "FFFFFF", "--level", "AAA"} << ""
                         << "AAA" << false << true << 7.0;
    QTest::newRow("level in any case") << QStringList{"FF8800", "FFFFFF", "--level", "aaa"} << ""
                                       << "AAA" << false << true << 7.0;
    QTest::newRow("large AA") << QStringList{"FF8800", "FFFFFF", "--large"} << ""
                              << "AA" << true << true << 3.0;
    QTest::newRow("large AAA on mid grey") << QStringList{"FF0000", "777777", "--level", "AAA", "--large"} << ""
                                           << "AAA" << true << true << 4.5;
    QTest::newRow("passes as it is") << QStringList{"1E3A8A", "FFFFFF", "--level", "AAA"} << "#1E3A8A"
                                     << "AAA" << false << false << 7.0;
}

void TestCli::suggest()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, hex);
    QFETCH(QString, level);
    QFETCH(bool, large);
    QFETCH(bool, changed);
    QFETCH(double, minimum);

    const Run json = tintora(QStringList{QStringLiteral("suggest"), QStringLiteral("--json")} + arguments);
    QCOMPARE(json.exitCode, 0);
    QCOMPARE(json.err, QString());
    QVERIFY(json.out.startsWith(QStringLiteral("{\"hex\":\"")));
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // Five keys, the same hex, ratio, level, large and changed that the null answer in suggestNone
    // shows.
    QCOMPARE(object.keys().size(), 5);
    const QString suggested = object[QStringLiteral("hex")].toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(suggested).hasMatch(), qPrintable(suggested));
    if (!hex.isEmpty())
        QCOMPARE(suggested, hex);
    const double ratio = object[QStringLiteral("ratio")].toDouble();
    QVERIFY(ratio >= minimum);
    QCOMPARE(object[QStringLiteral("level")].toString(), level);
    QCOMPARE(object[QStringLiteral("large")].toBool(), large);
    QCOMPARE(object[QStringLiteral("changed")].toBool(), changed);

    // The text answer names the same colour and ratio, and that ratio is what contrast says.
    const Run text = tintora(QStringList{QStringLiteral("suggest")} + arguments);
    QCOMPARE(text.exitCode, 0);
    // The text form gives the JSON ratio with two decimals. The contrast command on the suggested
    // colour against the same background, arguments[1], must print that same figure.
    const QString ratioText = QString::number(ratio, 'f', 2) + QStringLiteral(":1");
    QCOMPARE(text.out,
             QStringLiteral("Suggestion  %1%2\nRatio       %3\n")
                 .arg(suggested, changed ? QString() : QStringLiteral(" (passes as it is)"), ratioText));
    const Run check = tintora({QStringLiteral("contrast"), suggested, arguments[1]});
    QVERIFY2(check.out.startsWith(QStringLiteral("Ratio       ") + ratioText), qPrintable(check.out));
}

// No lightness of any hue reaches 7:1 on #777777: exit 1 with one line saying so, and JSON
// without a colour.
void TestCli::suggestNone()
{
    const Run text = tintora({QStringLiteral("suggest"), QStringLiteral("#FF0000"), QStringLiteral("#777777"),
                              QStringLiteral("--level"), QStringLiteral("AAA")});
    // Exit 1 with nothing on standard output when no colour reaches the level, unlike the 2 of a
    // bad colour.
    QCOMPARE(text.exitCode, 1);
    QCOMPARE(text.out, QString());
    QCOMPARE(text.err,
             QStringLiteral("tintora: no lightness of #FF0000 reaches AAA (7:1) on #777777; the most is "
                            "4.69:1\n"));

    // Standard input pairs each background with the foreground: the answer that exists is printed,
    // the one that does not is null, and the exit code says that one had none.
    const Run both = tintora({QStringLiteral("suggest"), QStringLiteral("--json"), QStringLiteral("--level"),
                              QStringLiteral("AAA"), QStringLiteral("#1E3A8A"), QStringLiteral("-")},
                             "FFFFFF\n777777\n");
    // #1E3A8A already passes AAA on white and comes back unchanged. On #777777 nothing reaches
    // AAA, so the run ends with 1 even though the other answer was printed.
    QCOMPARE(both.exitCode, 1);
    QCOMPARE(both.err,
             QStringLiteral("tintora: no lightness of #1E3A8A reaches AAA (7:1) on #777777; the most is "
                            "4.69:1\n"));
    const QStringList lines = both.out.trimmed().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(lines[0].toUtf8()).object()[QStringLiteral("hex")].toString(),
             QStringLiteral("#1E3A8A"));
    // The null answer keeps the full-precision best ratio, 4.68949989000882, which the error
    // message rounds to 4.69.
    QCOMPARE(lines[1],
             QStringLiteral(R"x({"hex":null,"ratio":4.68949989000882,"level":"AAA","large":false,)x"
                            R"x("changed":false})x"));
}

void TestCli::otherNameList()
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("names.csv"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header row and two entries. 111 and EEE are in neither, so the names printed are Midnight
    // for the dark input and Snow for the light one.
    file.write("name,hex\nMidnight,#000000\nSnow,#FFFFFF\n");
    file.close();
    const Run run = tintora(
        {QStringLiteral("--names"), list, QStringLiteral("name"), QStringLiteral("111"), QStringLiteral("EEE")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Midnight\nSnow\n"));

    const Run missing = tintora({QStringLiteral("--names"), dir.filePath(QStringLiteral("absent.csv")),
                                 QStringLiteral("name"), QStringLiteral("111")});
    // A list that cannot be read gives exit 1, the code for an unusable file, not the 2 of a usage
    // error.
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.out, QString());
    QVERIFY(missing.err.contains(QStringLiteral("tintora: cannot read the colour-name list")));
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row is one usage mistake. The message is matched as a prefix of the single error line.
    QTest::newRow("unknown command") << QStringList{"paint", "fff"} << "tintora: unknown command 'paint'";
    QTest::newRow("unknown option") << QStringList{"--loud", "name", "fff"} << "tintora: unknown option '--loud'";
    QTest::newRow("contrast needs two") << QStringList{"contrast", "fff"} << "tintora: contrast: give a foreground";
    QTest::newRow("both from input") << QStringList{"contrast", "-", "-"} << "tintora: only one of the two colours";
    QTest::newRow("bad fixed colour") << QStringList{"contrast", "-", "zz"} << "tintora: 'zz' is not a colour";
    QTest::newRow("names without file") << QStringList{"name", "fff", "--names"}
                                        << "tintora: --names needs a file name";
    QTest::newRow("info without colour") << QStringList{"info"} << "tintora: info: give at least one colour";
    QTest::newRow("simulate without colour")
        << QStringList{"simulate"} << "tintora: simulate: give at least one colour";
    QTest::newRow("suggest needs two") << QStringList{"suggest", "fff"} << "tintora: suggest: give a foreground";
    QTest::newRow("suggest, bad colour") << QStringList{"suggest", "fff", "12345"}
                                         << "tintora: '12345' is not a colour";
    QTest::newRow("suggest, unknown level")
        << QStringList{"suggest", "--level", "A", "000", "fff"} << "tintora: suggest: --level is AA or AAA, not 'A'";
    QTest::newRow("level without value") << QStringList{"suggest", "000", "fff", "--level"}
                                         << "tintora: --level needs AA or AAA";
    // A template's fault is named once, before any colour is read.
    QTest::newRow("format, unknown placeholder") << QStringList{"info", "--format", "#{hexx}", "fff", "000"}
                                                 << "tintora: --format: unknown placeholder {hexx}";
    QTest::newRow("format, unclosed") << QStringList{"info", "--format", "{r", "fff"}
                                      << "tintora: --format: a placeholder opened with { is not closed with }";
    QTest::newRow("format without template") << QStringList{"info", "fff", "--format"}
                                             << "tintora: --format needs a template";
    QTest::newRow("format on another command") << QStringList{"name", "--format", "{hex}", "fff"}
                                               << "tintora: --format is an option of info only";
    QTest::newRow("format with json") << QStringList{"--json", "info", "--format", "{hex}", "fff"}
                                      << "tintora: --format and --json cannot go together";
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = tintora(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    // Exactly one line feed on standard error, so exactly one message line.
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
}

void TestCli::unusableFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // QFINDTESTDATA looks the file up near the test's source and build directories, so the path is
    // found wherever the test runs from.
    const QString noLine = QFINDTESTDATA("data/nousablenames.csv");
    QTest::newRow("empty names path") << QStringList{"--names", "", "name", "fff"}
                                      << "tintora: --names was given an empty file name\n";
    QTest::newRow("empty profile path") << QStringList{"--cmyk-profile", "", "info", "fff"}
                                        << "tintora: --cmyk-profile was given an empty file name\n";
    // The expected message quotes the path exactly as QFINDTESTDATA returned it.
    QTest::newRow("no usable line") << QStringList{
        "--names", noLine, "name",
        "fff"} << QStringLiteral("tintora: the colour-name list '%1' holds no usable line\n").arg(noLine);
    // A device that never ends is refused, not read until memory runs out.
    QTest::newRow("endless device") << QStringList{"--names", "/dev/zero", "name", "fff"}
                                    << "ColorNameManager: Error loading CSV: the file is larger than 16 MB\n"
                                       "tintora: cannot read the colour-name list '/dev/zero'\n";
}

void TestCli::unusableFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = tintora(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // The whole of standard error is compared, so no other message may appear.
    QCOMPARE(run.err, message);
}

void TestCli::unusableProfileVariable()
{
    // The variable names an unusable file: the system's profile serves, and
    // --verbose says why.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINTORA_CMYK_PROFILE"), QStringLiteral("/dev/zero"));
    const QStringList info{QStringLiteral("info"), QStringLiteral("#FFFFFF")};
    // The changed environment goes only to this child process.
    const Run quiet = runTintora(info, {}, environment);
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.err, QString());
    // With the variable's file refused, info still succeeds with white's CMYK at all zero, and
    // stays silent unless --verbose is given.
    QVERIFY(quiet.out.contains(QStringLiteral("CMYK     cmyk(0%, 0%, 0%, 0%)")));
    const Run verbose = runTintora(QStringList{QStringLiteral("--verbose")} + info, {}, environment);
    QCOMPARE(verbose.exitCode, 0);
    QVERIFY2(verbose.err.contains(QStringLiteral("ColorManagement: TINTORA_CMYK_PROFILE '/dev/zero' is no usable CMYK "
                                                 "ICC profile; looking for the system's\n")),
             qPrintable(verbose.err));
}

void TestCli::outputIsAlikeInEveryLocale_data()
{
    QTest::addColumn<QStringList>("arguments");

    const QStringList pair{QStringLiteral("#1A2B3C"), QStringLiteral("#FDE68A")};
    // Twelve rows: six commands, each with and without --json, all given the same pair of colours
    // and all required to exit 0.
    for (const QString &command : {QStringLiteral("info"), QStringLiteral("report"), QStringLiteral("contrast"),
                                   QStringLiteral("harmony"), QStringLiteral("simulate"), QStringLiteral("suggest")}) {
        QTest::newRow(qPrintable(command)) << QStringList{command} + pair;
        QTest::newRow(qPrintable(command + QStringLiteral(" --json")))
            << QStringList{QStringLiteral("--json"), command} + pair;
    }
}

// Every text of the command line, to the last digit, is the same in a locale that writes a decimal
// comma as in C: it is read back by programs and by people pasting it into code.
void TestCli::outputIsAlikeInEveryLocale()
{
    QFETCH(QStringList, arguments);
    // Static, so the locale is prepared once for all twelve rows. isReady tells whether it could
    // be set up, and error tells why not.
    static const DecimalCommaLocale locale;
    QVERIFY2(locale.isReady(), qPrintable(locale.error()));

    QProcessEnvironment inC = QProcessEnvironment::systemEnvironment();
    // LC_ALL=C overrides every other locale variable, which makes this run the reference.
    inC.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const Run expected = runTintora(arguments, {}, inC);
    QCOMPARE(expected.exitCode, 0);
    // The decimal-comma run must match the C run on both streams, character for character.
    const Run german = runTintora(arguments, {}, locale.environment());
    QCOMPARE(german.exitCode, 0);
    QCOMPARE(german.out, expected.out);
    QCOMPARE(german.err, expected.err);
}

void TestCli::helpAndVersion()
{
    const Run help = tintora({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("Usage: tintora")));
    // Each command must begin an indented line of the help: a line feed and two spaces before the
    // name, and a space after it.
    for (const char *command : {"info", "report", "contrast", "harmony", "name", "simulate", "suggest"})
        QVERIFY(help.out.contains(QStringLiteral("\n  %1 ").arg(QLatin1StringView(command))));
    const Run version = tintora({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The version text must begin with the program name followed by the TINTORA_VERSION macro the
    // test is built with.
    QVERIFY(version.out.startsWith(QStringLiteral("tintora ") + QStringLiteral(TINTORA_VERSION)));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
