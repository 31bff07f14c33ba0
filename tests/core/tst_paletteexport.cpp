/*
 * Checks the palette export forms byte for byte and against outside readers. Two fixtures drive
 * most tests: summer, one palette with empty, short, lower-case and invalid slots, and library,
 * whose names collide once they are turned into slugs. libraryDeclarations builds the expected
 * style-sheet lines, so the CSS, tailwind, Sass and parser checks all agree on one list. runTool
 * feeds text to an external program (python3 with tinycss2, or sassc) and returns its exit code
 * and output. tokenFaults walks a parsed token document recursively and collects each breach. Form
 * lookup by name and file name, and whole-file writing, are checked last.
 */
#include "settings/gimppalette.h"
#include "settings/paletteexport.h"
#include "support/files.h"
#include "support/palettefixtures.h"
#include "support/filesizelimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using PaletteExport::Form;

// Registering these metatypes lets QTest data columns hold Form and std::optional<Form> values.
Q_DECLARE_METATYPE(PaletteExport::Form)
Q_DECLARE_METATYPE(std::optional<PaletteExport::Form>)

namespace {

// An empty second slot, three-digit and lower-case text, and a slot holding
// text that is no colour.
const LibraryPalette summer = paletteOf(QStringLiteral("Été Indien!"),
                                        slotsOf({"FF8000", nullptr, "1e3a8a", "ABC", "not a colour"}));

// Palettes whose slugs meet: two alike, one that is the first's "-2"
// already, two that fall back to "palette", one that starts with a digit and
// one without colours.
const QList<LibraryPalette> library{
    paletteOf(QStringLiteral("Brand"), slotsOf({"000000"})),
    paletteOf(QStringLiteral("brand"), slotsOf({nullptr, "FFFFFF"})),
    paletteOf(QStringLiteral("Brand 2"), slotsOf({"FF8000"})),
    paletteOf(QStringLiteral("色"), slotsOf({"1E3A8A"})),
    paletteOf(QStringLiteral("Palette"), slotsOf({nullptr, nullptr, "ABC"})),
    paletteOf(QStringLiteral("2024 Launch"), slotsOf({"010203"})),
    paletteOf(QStringLiteral("Nothing Yet"), slotsOf({nullptr, nullptr, nullptr, nullptr, nullptr})),
};

// The library's colours as each name-and-value line of its style sheets
// ("NAME: VALUE"), with the prefix each form puts before the palette's name.
QStringList libraryDeclarations(const QString &prefix, const QString &digitPrefix)
{
    // Entries follow library order, one per filled slot, each named slug-position with 1-based
    // slot numbers. "brand" has only its second slot filled, which gives brand-3-2. "ABC" in
    // Palette's third slot expands to #aabbcc. "brand" gets brand-3 because "Brand" holds brand
    // and "Brand 2" slugs to brand-2. "Palette" comes after "色", which already took the fallback,
    // so it is palette-2. Nothing Yet adds no line. digitPrefix goes only before the slug that
    // starts with a digit.
    return {prefix + QStringLiteral("brand-1: #000000"),
            prefix + QStringLiteral("brand-3-2: #ffffff"),
            prefix + QStringLiteral("brand-2-1: #ff8000"),
            prefix + QStringLiteral("palette-1: #1e3a8a"),
            prefix + QStringLiteral("palette-2-3: #aabbcc"),
            prefix + digitPrefix + QStringLiteral("2024-launch-1: #010203")};
}

// Outcome of one external program run. exitCode stays -1 when the program could not start or did
// not exit normally.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts program, sends input on its standard input, then waits up to 60 seconds for it to finish.
ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    // A process that never started has no output to read, so the error text names the program and
    // the install script instead.
    if (!process.waitForStarted())
        return {-1, {}, program.toUtf8() + " could not be started (scripts/install-deps.sh installs it)"};
    process.write(input);
    // Closing the write channel gives the child end of input. A tool that reads stdin to its end
    // would otherwise sit until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crash is reported as -1 rather than whatever exitCode() holds.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// The rule heads and declarations of a style sheet as a browser's CSS parser
// (tinycss2) reads them: "HEAD" lines, then "  NAME: VALUE" lines.
QStringList parsedCss(const QByteArray &css)
{
    // TINTORA_TEST_SUPPORT_DIR is pasted into the string literal at compile time, so the script
    // path is fixed by the build.
    const ToolRun run = runTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(TINTORA_TEST_SUPPORT_DIR "/cssdeclarations.py")}, css);
    // A failed run is only logged. The output is returned as it is, and the caller's comparison
    // decides.
    if (run.exitCode != 0)
        qWarning("tinycss2: %s", run.err.constData());
    // Blank lines are dropped, so a trailing newline adds no empty entry.
    return QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
}

// Where a design token document breaks the Design Tokens Community Group
// format: groups hold groups or tokens; a token has "$type" (here "color")
// and "$value" (a hex string) and may have "$description"; no name starts
// with "$" or holds "{", "}" or ".". Empty when it follows it.
QStringList tokenFaults(const QJsonObject &group, const QString &path)
{
    // Only lower-case hex digits match, so this check also pins the exporter to lower-case values.
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-f]{6}$"));
    QStringList faults;
    // An object with $value is read as a token, and its members are not descended into. Anything
    // else is treated as a group.
    if (group.contains(QStringLiteral("$value"))) {
        if (group.value(QStringLiteral("$type")) != QStringLiteral("color"))
            faults << path + QStringLiteral(": $type is not \"color\"");
        if (!hex.match(group.value(QStringLiteral("$value")).toString()).hasMatch())
            faults << path + QStringLiteral(": $value is no #rrggbb string");
        if (group.contains(QStringLiteral("$description")) && !group.value(QStringLiteral("$description")).isString())
            faults << path + QStringLiteral(": $description is no string");
        // Only the three token members are allowed. For example, a stray "name" key yields "PATH:
        // unexpected name".
        for (const QString &key : group.keys()) {
            if (!QStringList{"$type", "$value", "$description"}.contains(key))
                faults << path + QStringLiteral(": unexpected ") + key;
        }
        return faults;
    }
    // Each member of a group is checked by name, then recursively, with "/NAME" added to the path.
    // A fault deep down therefore reads like "/ete-indien/4: $value is no #rrggbb string". An
    // empty group, such as {} for a palette without colours, adds nothing.
    for (auto it = group.begin(); it != group.end(); ++it) {
        const QString name = it.key();
        if (name.startsWith(u'$') || name.contains(u'{') || name.contains(u'}') || name.contains(u'.')
            || name.isEmpty())
            faults << path + QStringLiteral(": the name \"%1\" is not allowed").arg(name);
        if (!it->isObject())
            faults << path + u'/' + name + QStringLiteral(" is neither group nor token");
        else
            faults << tokenFaults(it->toObject(), path + u'/' + name);
    }
    return faults;
}

} // namespace

// The export forms, each byte for byte, against a Sass compiler, a browser's
// CSS parser and the design token format's grammar.
class TestPaletteExport : public QObject
{
    Q_OBJECT

private slots:
    void writesEachForm_data();
    void writesEachForm();
    void slugs_data();
    void slugs();
    void paletteWithoutColors_data();
    void paletteWithoutColors();
    // Checks joined output for the whole library in each text form, plus the tokens form's group
    // names and their order.
    void severalPalettesInOneFile();
    void sassCompilesTheVariables();
    void cssParserReadsEveryDeclaration_data();
    void cssParserReadsEveryDeclaration();
    void tokensFollowTheFormat();
    void formsByNameAndFileName_data();
    void formsByNameAndFileName();
    void writesFilesWhole();
};

// Each row is the complete expected output for summer. Slot 2 (empty) and slot 5 (not a colour)
// are left out, while names keep the slot positions 1, 3 and 4.
void TestPaletteExport::writesEachForm_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QByteArray>("text");

    // Columns equals the slot count, 5, not the 3 colours written. Each channel is right-aligned
    // to three places, then a tab and the upper-case hex follow. So 1e3a8a becomes " 30  58
    // 138\t#1E3A8A", and ABC expands to 170 187 204.
    QTest::newRow("gpl") << Form::gpl
                         << QByteArray("GIMP Palette\nName: Été Indien!\nColumns: 5\n#\n"
                                       "255 128   0\t#FF8000\n 30  58 138\t#1E3A8A\n170 187 204\t#AABBCC\n");
    QTest::newRow("css") << Form::css
                         << QByteArray(":root {\n"
                                       "  --ete-indien-1: #ff8000;\n"
                                       "  --ete-indien-3: #1e3a8a;\n"
                                       "  --ete-indien-4: #aabbcc;\n"
                                       "}\n");
    QTest::newRow("scss") << Form::scss
                          << QByteArray("$ete-indien-1: #ff8000;\n"
                                        "$ete-indien-3: #1e3a8a;\n"
                                        "$ete-indien-4: #aabbcc;\n");
    // Each colour becomes a group named after its slot number, holding $type, $value and
    // $description, indented two blanks a level.
    QTest::newRow("tokens") << Form::tokens
                            << QByteArray("{\n"
                                          "  \"ete-indien\": {\n"
                                          "    \"1\": {\n"
                                          "      \"$type\": \"color\",\n"
                                          "      \"$value\": \"#ff8000\",\n"
                                          "      \"$description\": \"Orange Juice\"\n"
                                          "    },\n"
                                          "    \"3\": {\n"
                                          "      \"$type\": \"color\",\n"
                                          "      \"$value\": \"#1e3a8a\",\n"
                                          "      \"$description\": \"Navy Seal\"\n"
                                          "    },\n"
                                          "    \"4\": {\n"
                                          "      \"$type\": \"color\",\n"
                                          "      \"$value\": \"#aabbcc\",\n"
                                          "      \"$description\": \"Wood Pigeon\"\n"
                                          "    }\n"
                                          "  }\n"
                                          "}\n");
    QTest::newRow("tailwind") << Form::tailwind
                              << QByteArray("@theme {\n"
                                            "  --color-ete-indien-1: #ff8000;\n"
                                            "  --color-ete-indien-3: #1e3a8a;\n"
                                            "  --color-ete-indien-4: #aabbcc;\n"
                                            "}\n");
}

void TestPaletteExport::writesEachForm()
{
    QFETCH(Form, form);
    QFETCH(QByteArray, text);
    // write takes a single palette; the slug ete-indien comes from its name.
    QCOMPARE(PaletteExport::write(summer, form), text);
}

void TestPaletteExport::slugs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");

    // Each row pins one rule of slugOf: lower-casing, accent removal, one dash for each run of
    // separators, no dash at either end, and "palette" when nothing is left.
    QTest::newRow("accents and punctuation") << "Été Indien!"
                                             << "ete-indien";
    QTest::newRow("runs of blanks and dashes") << "  Brand  --  Blue 2 "
                                               << "brand-blue-2";
    QTest::newRow("capitals with accents") << "ÅNGSTRÖM Çà"
                                           << "angstrom-ca";
    QTest::newRow("punctuation parts words") << "Red/Green_Blue.v2 & more"
                                             << "red-green-blue-v2-more";
    // Straight and curly apostrophes vanish without leaving a dash, so the words around them stay
    // joined, while other punctuation splits words.
    QTest::newRow("apostrophes join") << "Don't Stop, Rock’n’Roll"
                                      << "dont-stop-rocknroll";
    QTest::newRow("letters without a decomposition") << "Straße Œuvre Łódź Ærø"
                                                     << "strasse-oeuvre-lodz-aero";
    QTest::newRow("ligature and full width") << "ﬁne Ｆｕｌｌ"
                                             << "fine-full";
    QTest::newRow("symbols outside the BMP part words") << "Blue🎨Red"
                                                        << "blue-red";
    // Letters of non-Latin scripts are removed without a dash, unlike the emoji above, which
    // splits words. So "Blue色Red" gives bluered.
    QTest::newRow("other scripts are dropped") << "Blue色Red 青"
                                               << "bluered";
    QTest::newRow("leading digit kept") << "2024 Launch"
                                        << "2024-launch";
    // When nothing usable remains, the slug is "palette".
    QTest::newRow("non-Latin script only") << "色"
                                           << "palette";
    QTest::newRow("punctuation only") << "!!!"
                                      << "palette";
    QTest::newRow("empty") << ""
                           << "palette";
    QTest::newRow("line break and tab") << "Two\nLines\tTab"
                                        << "two-lines-tab";
}

void TestPaletteExport::slugs()
{
    QFETCH(QString, name);
    QFETCH(QString, slug);
    QCOMPARE(PaletteExport::slugOf(name), slug);
}

void TestPaletteExport::paletteWithoutColors_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("css") << Form::css << QByteArray(":root {\n}\n");
    // Sass output has no wrapper, so a palette without colours writes zero bytes.
    QTest::newRow("scss") << Form::scss << QByteArray();
    // The group still appears, empty, under the palette's slug.
    QTest::newRow("tokens") << Form::tokens << QByteArray("{\n  \"nothing-yet\": {}\n}\n");
    QTest::newRow("tailwind") << Form::tailwind << QByteArray("@theme {\n}\n");
}

// Still a file each reader takes: an empty block, an empty group.
void TestPaletteExport::paletteWithoutColors()
{
    QFETCH(Form, form);
    QFETCH(QByteArray, text);
    // library.last() is Nothing Yet, whose five slots are all empty.
    QCOMPARE(PaletteExport::write(library.last(), form), text);
}

void TestPaletteExport::severalPalettesInOneFile()
{
    // The expected text joins the declarations with ";\n  " and closes the last one inside the
    // block, the same layout as for one palette.
    QCOMPARE(PaletteExport::writeAll(library, Form::css),
             ":root {\n  " + libraryDeclarations(QStringLiteral("--"), QString()).join(QStringLiteral(";\n  ")).toUtf8()
                 + ";\n}\n");
    QCOMPARE(PaletteExport::writeAll(library, Form::tailwind),
             "@theme {\n  "
                 + libraryDeclarations(QStringLiteral("--color-"), QString()).join(QStringLiteral(";\n  ")).toUtf8()
                 + ";\n}\n");
    // A Sass variable cannot start with a digit.
    QCOMPARE(PaletteExport::writeAll(library, Form::scss),
             libraryDeclarations(QStringLiteral("$"), QStringLiteral("palette-")).join(QStringLiteral(";\n")).toUtf8()
                 + ";\n");

    // QJsonObject keeps its keys sorted, so the keys comparison below checks which groups exist,
    // not their order.
    const QJsonDocument tokens = QJsonDocument::fromJson(PaletteExport::writeAll(library, Form::tokens));
    QVERIFY(tokens.isObject());
    QCOMPARE(tokens.object().keys(),
             (QStringList{"2024-launch", "brand", "brand-2", "brand-3", "nothing-yet", "palette", "palette-2"}));
    // brand-3 has only slot 2 filled, so its one token is named "2".
    QCOMPARE(tokens[QStringLiteral("brand-3")][QStringLiteral("2")][QStringLiteral("$value")].toString(),
             QStringLiteral("#ffffff"));
    QCOMPARE(tokens[QStringLiteral("nothing-yet")].toObject(), QJsonObject());
    // Groups in library order, as the file is read.
    const QByteArray text = PaletteExport::writeAll(library, Form::tokens);
    QStringList order;
    // The regex matches group openings at exactly two blanks of indent, which is palette level
    // only; the slot groups inside are indented further.
    static const QRegularExpression group(QStringLiteral("^  \"([^\"]+)\": \\{"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : group.globalMatch(QString::fromUtf8(text)))
        order << match.captured(1);
    QCOMPARE(order, (QStringList{"brand", "brand-3", "brand-2", "palette", "palette-2", "2024-launch", "nothing-yet"}));
}

void TestPaletteExport::sassCompilesTheVariables()
{
    // sassc resolves @import "palettes" to the partial _palettes.scss beside main.scss.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("_palettes.scss")), PaletteExport::writeAll(library, Form::scss));
    // A rule per variable, which the compiler replaces by its value.
    QByteArray uses = "@import \"palettes\";\n";
    QStringList expected;
    for (const QString &declaration : libraryDeclarations(QStringLiteral("$"), QStringLiteral("palette-"))) {
        const QString variable = declaration.section(QStringLiteral(": "), 0, 0);
        // variable.mid(1) drops the "$". So $brand-1 gives the rule .brand-1 { color: $brand-1; },
        // which compiles to .brand-1 { color: #000000; }.
        uses += QStringLiteral(".%1 { color: %2; }\n").arg(variable.mid(1), variable).toUtf8();
        expected
            << QStringLiteral(".%1 { color: %2; }").arg(variable.mid(1), declaration.section(QStringLiteral(": "), 1));
    }
    const QString main = dir.filePath(QStringLiteral("main.scss"));
    writeFile(main, uses);

    // Compact style puts each rule on one line, so the output lines compare one to one with
    // expected.
    const ToolRun run = runTool(QStringLiteral("sassc"), {QStringLiteral("--style"), QStringLiteral("compact"), main});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts), expected);

    // The name without its prefix is what Sass refuses.
    writeFile(dir.filePath(QStringLiteral("digit.scss")), "$2024-launch-1: #010203;\n");
    QCOMPARE_NE(runTool(QStringLiteral("sassc"), {dir.filePath(QStringLiteral("digit.scss"))}).exitCode, 0);
}

void TestPaletteExport::cssParserReadsEveryDeclaration_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("css") << Form::css << ":root"
                         << "--";
    QTest::newRow("tailwind") << Form::tailwind << "@theme"
                              << "--color-";
}

void TestPaletteExport::cssParserReadsEveryDeclaration()
{
    QFETCH(Form, form);
    QFETCH(QString, head);
    QFETCH(QString, prefix);
    // tinycss2 reports the rule head, then each declaration indented by two blanks, in library
    // order.
    QStringList expected{head};
    for (const QString &declaration : libraryDeclarations(prefix, QString()))
        expected << QStringLiteral("  ") + declaration;
    QCOMPARE(parsedCss(PaletteExport::writeAll(library, form)), expected);
    // A palette without colours parses to the head alone, an empty but readable block.
    QCOMPARE(parsedCss(PaletteExport::write(library.last(), form)), QStringList{head});
}

void TestPaletteExport::tokensFollowTheFormat()
{
    // summer is appended so that its dropped slots and accented name are checked against the
    // format too.
    QList<LibraryPalette> palettes = library;
    palettes << summer;
    const QByteArray text = PaletteExport::writeAll(palettes, Form::tokens);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isObject());
    const QStringList faults = tokenFaults(document.object(), QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Every colour of every palette, as its value and its name.
    QCOMPARE(document[QStringLiteral("ete-indien")][QStringLiteral("4")][QStringLiteral("$value")].toString(),
             QStringLiteral("#aabbcc"));
    QCOMPARE(document[QStringLiteral("ete-indien")][QStringLiteral("4")][QStringLiteral("$description")].toString(),
             QStringLiteral("Wood Pigeon"));
    // Slots 2 and 5 of summer produce no token.
    QCOMPARE(document[QStringLiteral("ete-indien")].toObject().keys(), (QStringList{"1", "3", "4"}));
    // Two blanks a level.
    QVERIFY(text.startsWith("{\n  \"brand\": {\n    \"1\": {\n      \"$type\""));
}

void TestPaletteExport::formsByNameAndFileName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Form>>("named");
    QTest::addColumn<std::optional<Form>>("byFileName");

    QTest::newRow("gpl") << "gpl" << std::optional(Form::gpl) << std::optional<Form>();
    QTest::newRow("tokens") << "tokens" << std::optional(Form::tokens) << std::optional<Form>();
    QTest::newRow("tailwind") << "tailwind" << std::optional(Form::tailwind) << std::optional<Form>();
    // Only the last path component's extension counts, so the dot in the folder name a.b is
    // ignored.
    QTest::newRow(".gpl") << "/tmp/a.b/Sunset.gpl" << std::optional<Form>() << std::optional(Form::gpl);
    QTest::newRow(".css is plain CSS") << "theme.css" << std::optional<Form>() << std::optional(Form::css);
    // Extensions match regardless of case.
    QTest::newRow(".SCSS") << "palettes.SCSS" << std::optional<Form>() << std::optional(Form::scss);
    // .json maps to the tokens form.
    QTest::newRow(".json") << "tokens.json" << std::optional<Form>() << std::optional(Form::tokens);
    QTest::newRow("unknown extension") << "palette.txt" << std::optional<Form>() << std::optional<Form>();
    // The file name itself has no extension, so the .css folder gives no form.
    QTest::newRow("dot in a folder only") << "/tmp/x.css/palette" << std::optional<Form>() << std::optional<Form>();
    // Form names are case-sensitive, and with no dot there is no extension to go by, so both
    // lookups fail.
    QTest::newRow("other case") << "CSS" << std::optional<Form>() << std::optional<Form>();
}

// Each row checks three lookups on the same text: by form name, by file name, and a save dialog's
// tailwind choice weighed against the file name. theme.css keeps tailwind because both forms write
// .css files. Sunset.gpl switches the choice to gpl, and palette.txt leaves it at tailwind.
void TestPaletteExport::formsByNameAndFileName()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Form>, named);
    QFETCH(std::optional<Form>, byFileName);
    QCOMPARE(PaletteExport::formNamed(text), named);
    QCOMPARE(PaletteExport::formOfFileName(text), byFileName);
    // A save dialog's type gives way to another type's extension only.
    QCOMPARE(PaletteExport::formOfChoice(text, Form::tailwind),
             byFileName && byFileName != Form::css ? *byFileName : Form::tailwind);
}

// writeFile returns std::nullopt on success and an error text otherwise.
void TestPaletteExport::writesFilesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("palettes.css"));
    // Existing contents must be replaced whole, not appended to.
    writeFile(path, "old contents");
    QVERIFY(!PaletteExport::writeFile(path, PaletteExport::writeAll(library, Form::css)));
    QCOMPARE(readFile(path), PaletteExport::writeAll(library, Form::css));

    // A write that fails midway (a full disk) leaves the old file as it was.
    const std::optional<QString> refused = [&] {
        // The limit lives only inside the lambda, so the reads and writes that follow run without
        // it.
        const FileSizeLimit diskFull;
        return PaletteExport::writeFile(path, PaletteExport::writeAll(library, Form::tokens));
    }();
    QVERIFY(refused);
    QVERIFY2(refused->startsWith(QStringLiteral("the file cannot be written (")), qPrintable(*refused));
    // The failed tokens write left the earlier CSS text in place, byte for byte.
    QCOMPARE(readFile(path), PaletteExport::writeAll(library, Form::css));
    // A path whose folder does not exist is refused, not created.
    QVERIFY(PaletteExport::writeFile(dir.filePath(QStringLiteral("missing/palettes.css")), "text"));
}

// Runs the tests without a GUI application, since no widget is needed.
QTEST_GUILESS_MAIN(TestPaletteExport)
#include "tst_paletteexport.moc"
