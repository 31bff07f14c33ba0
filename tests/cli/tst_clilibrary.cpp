/*
 * Drives the tintora command line's library commands (list, export, import and help) as a separate
 * run and checks its exit code, standard output, standard error and the preferences file it leaves
 * behind. Before each test function, init points XDG_CONFIG_HOME at a fresh temporary folder, so
 * every test starts from empty preferences. seedLibrary writes a fixed four-palette library
 * through SettingsManager, runTintora runs the command, and storedLibrary reopens the preferences
 * file to see what a later start would load. Refusals are checked the same way each time: nothing
 * on standard output, one line on standard error, and preferences identical byte for byte.
 */
#include "platform/preferencesstore.h"
#include "platform/singleinstance.h"
#include "settings/paletteexport.h"
#include "settings/settingsmanager.h"
#include "support/files.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/tintoraprocess.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// These declarations let the data tables carry a palette slot or an export form in a column and
// let QFETCH read it back.
Q_DECLARE_METATYPE(MyPaletteColor)
Q_DECLARE_METATYPE(PaletteExport::Form)

namespace {

using Run = TintoraRun;

// Slots with ids 1, 2, ... in order; nullptr is an empty slot.
QList<MyPaletteColor> slotsOf(std::initializer_list<const char *> hexes)
{
    // Each palette slot built here is tagged with an id that counts up from 1.
    QList<MyPaletteColor> colors;
    // Pre-incrementing from 0 numbers the slots 1, 2, 3, ...; for example {"FF8000", nullptr}
    // gives {1, "FF8000"} and {2, nullopt}.
    int id = 0;
    for (const char *hex : hexes)
        colors << MyPaletteColor{++id, hex ? std::optional(QString::fromLatin1(hex)) : std::nullopt};
    return colors;
}

// Fixed ids keep whole-library comparisons stable across runs. Warm Sunset mixes a valid colour,
// an empty slot, lower case, a three-digit form and text that is not a colour; its listing shows
// only #FF8000 #1E3A8A #AABBCC. Blank has no colours at all, and the two palettes named Twin make
// a name that is ambiguous.
const QList<LibraryPalette> seeded{
    {QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01")), QStringLiteral("Warm Sunset"),
     slotsOf({"FF8000", nullptr, "1e3a8a", "ABC", "junk"})},
    {QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A02")), QStringLiteral("Blank"),
     slotsOf({nullptr, nullptr, nullptr, nullptr, nullptr})},
    {QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A03")), QStringLiteral("Twin"),
     slotsOf({"000000"})},
    {QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A04")), QStringLiteral("Twin"),
     slotsOf({"FFFFFF"})},
};

// The expected GPL export of Warm Sunset: the three usable colours as right-aligned decimal
// values, then a tab and upper-case hex, in their slot order.
const QString sunsetFile = QStringLiteral("GIMP Palette\n"
                                          "Name: Warm Sunset\n"
                                          "Columns: 5\n"
                                          "#\n"
                                          "255 128   0\t#FF8000\n"
                                          " 30  58 138\t#1E3A8A\n"
                                          "170 187 204\t#AABBCC\n");

} // namespace

// The library commands, each run over its own preferences.
class TestCliLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so no test sees another's preferences.
    void init();

    void listsPalettes();
    void exportsToStandardOutput();
    void exportsToFileAndImportsItBack();
    void exportsEachForm_data();
    void exportsEachForm();
    void refusedExports_data();
    void refusedExports();
    void imports_data();
    void imports();
    void refusedImports_data();
    void refusedImports();
    void runningAppKeepsTheImport_data();
    void runningAppKeepsTheImport();
    void importThatCannotBeSavedFails();
    void helpNamesTheCommands();

private:
    // The library as the next start reads it.
    QList<LibraryPalette> storedLibrary();
    // Overwrites the stored library with seeded, using the same preferences path the command line
    // uses.
    void seedLibrary();
    QString path(const QString &name) const { return m_config->filePath(name); }

    // Owned through a pointer so init can replace it; resetting it deletes the previous test's
    // folder.
    std::unique_ptr<QTemporaryDir> m_config;
};

void TestCliLibrary::init()
{
    // A new QTemporaryDir gives a new empty folder, and assigning it destroys the old one.
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

QList<LibraryPalette> TestCliLibrary::storedLibrary()
{
    const LogCapture quiet;
    // A fresh store each call reads the file as it is now on disk, with nothing cached from an
    // earlier SettingsManager.
    PreferencesStore store(PreferencesStore::defaultFilePath());
    return SettingsManager(store).libraryPalettes();
}

void TestCliLibrary::seedLibrary()
{
    const LogCapture quiet;
    PreferencesStore store(PreferencesStore::defaultFilePath());
    SettingsManager(store).replaceLibrary(seeded);
}

void TestCliLibrary::listsPalettes()
{
    // Run before seeding: an empty library must print nothing at all on either stream, not even a
    // header.
    const Run empty = runTintora({QStringLiteral("library"), QStringLiteral("list")});
    QCOMPARE(empty.exitCode, 0);
    QCOMPARE(empty.out + empty.err, QString());

    seedLibrary();
    const Run run = runTintora({QStringLiteral("library"), QStringLiteral("list")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // Palettes keep their stored order; a palette with no colours prints only its name, without
    // the two spaces that come before a colour list.
    QCOMPARE(run.out,
             QStringLiteral("Warm Sunset  #FF8000 #1E3A8A #AABBCC\n"
                            "Blank\n"
                            "Twin  #000000\n"
                            "Twin  #FFFFFF\n"));
}

void TestCliLibrary::exportsToStandardOutput()
{
    seedLibrary();
    const Run run = runTintora({QStringLiteral("library"), QStringLiteral("export"), QStringLiteral("Warm Sunset")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // With no file argument the export goes to standard output with no status line, so out must be
    // exactly the GPL text.
    QCOMPARE(run.out, sunsetFile);
}

void TestCliLibrary::exportsToFileAndImportsItBack()
{
    seedLibrary();
    const QString file = path(QStringLiteral("sunset.gpl"));
    const Run exported = runTintora(
        {QStringLiteral("library"), QStringLiteral("export"), QStringLiteral("Warm Sunset"), file});
    QCOMPARE(exported.exitCode, 0);
    QCOMPARE(exported.err, QString());
    QCOMPARE(exported.out, QStringLiteral("Exported \"Warm Sunset\" to %1.\n").arg(file));
    // The file holds the same text that exporting to standard output prints.
    QCOMPARE(QString::fromUtf8(readFile(file)), sunsetFile);

    const Run imported = runTintora({QStringLiteral("library"), QStringLiteral("import"), file});
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.err, QString());
    // The count is 3 because only three of Warm Sunset's five slots survived the export.
    QCOMPARE(imported.out, QStringLiteral("Added \"Warm Sunset\" with 3 colours to the library.\n"));
    const QList<LibraryPalette> library = storedLibrary();
    QCOMPARE(library.size(), seeded.size() + 1);
    // Import appends: the seeded palettes stay first and unchanged, and the new one is last.
    QCOMPARE(library.first(seeded.size()), seeded);
    QCOMPARE(library.last().name, QStringLiteral("Warm Sunset"));
    // Imported colours fill slots from the front in upper-case hex, and the two unused slots of
    // the five stay empty.
    QCOMPARE(library.last().colors, slotsOf({"FF8000", "1E3A8A", "AABBCC", nullptr, nullptr}));
}

void TestCliLibrary::exportsEachForm_data()
{
    using PaletteExport::Form;
    // The arguments after "library export 'Warm Sunset'"; "{file}" stands for
    // a file in the test's folder, whose name is the last column.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Form>("form");

    // An empty fileName marks a row that exports to standard output.
    QTest::newRow("--as gpl to standard output") << QStringList{"--as", "gpl"} << "" << Form::gpl;
    QTest::newRow("--as css to standard output") << QStringList{"--as", "css"} << "" << Form::css;
    QTest::newRow("--as scss to standard output") << QStringList{"--as", "scss"} << "" << Form::scss;
    QTest::newRow("--as tokens to standard output") << QStringList{"--as", "tokens"} << "" << Form::tokens;
    QTest::newRow("--as tailwind to standard output") << QStringList{"--as", "tailwind"} << "" << Form::tailwind;
    QTest::newRow(".css") << QStringList{"{file}"} << "sunset.css" << Form::css;
    // The leading underscore checks that only the extension decides the form.
    QTest::newRow(".scss") << QStringList{"{file}"} << "_sunset.scss" << Form::scss;
    QTest::newRow(".json") << QStringList{"{file}"} << "sunset.json" << Form::tokens;
    // The extension is matched without regard to case.
    QTest::newRow(".GPL") << QStringList{"{file}"} << "sunset.GPL" << Form::gpl;
    // --as wins over the extension: a .css file still gets the tailwind form.
    QTest::newRow("--as tailwind into .css")
        << QStringList{"{file}", "--as", "tailwind"} << "theme.css" << Form::tailwind;
    // --as may come before the file name, and then any extension is accepted.
    QTest::newRow("--as before the name, any extension")
        << QStringList{"--as", "scss", "{file}"} << "colours.txt" << Form::scss;
}

void TestCliLibrary::exportsEachForm()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);
    QFETCH(PaletteExport::Form, form);
    seedLibrary();
    arguments.replaceInStrings(QStringLiteral("{file}"), path(fileName));
    const Run run = runTintora(QStringList{"library", "export", "Warm Sunset"} + arguments);
    // err is compared before exitCode so that a failing run shows its message in the failure.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The expected bytes come from PaletteExport::write for the same palette and form, so this
    // test checks the command's choice of form and not the content of each form.
    const QByteArray expected = PaletteExport::write(seeded.first(), form);
    if (fileName.isEmpty()) {
        QCOMPARE(run.out.toUtf8(), expected);
        return;
    }
    QCOMPARE(run.out, QStringLiteral("Exported \"Warm Sunset\" to %1.\n").arg(path(fileName)));
    QCOMPARE(readFile(path(fileName)), expected);
}

void TestCliLibrary::refusedExports_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 1 marks a lookup or write failure, and 2 marks a malformed command.
    QTest::addColumn<int>("exitCode");
    // "{dir}" stands for the test's folder.
    QTest::addColumn<QString>("message");

    // Messages are prefixes of standard error. Rows that end in a newline pin the whole text; rows
    // that end in "(" stop before a reason in parentheses that comes from the system.
    QTest::newRow("no such palette") << QStringList{"library", "export", "Sunset"} << 1
                                     << "tintora: no palette in the library is named 'Sunset'; 'tintora library list' "
                                        "shows them\n";
    // Name lookup is case-sensitive.
    QTest::newRow("name in other case") << QStringList{"library", "export", "warm sunset"} << 1
                                        << "tintora: no palette in the library is named 'warm sunset'";
    QTest::newRow("two of that name") << QStringList{"library", "export", "Twin"} << 1
                                      << "tintora: 2 palettes in the library are named 'Twin'; rename all but one "
                                         "first\n";
    QTest::newRow("file in a missing folder")
        << QStringList{"library", "export", "Warm Sunset", "{dir}/missing/sunset.gpl"} << 1
        << "tintora: cannot export to '{dir}/missing/sunset.gpl': the file cannot be written (";
    QTest::newRow("folder as file") << QStringList{"library", "export", "Warm Sunset", "{dir}"} << 1
                                    << "tintora: cannot export to '{dir}': the file cannot be written (";
    QTest::newRow("unknown --as") << QStringList{"library", "export", "Warm Sunset", "--as", "xml"} << 2
                                  << "tintora: --as takes gpl, css, scss, tokens or tailwind, not 'xml'\n";
    // Bad --as is reported even though the file name has no extension, so the form option is
    // checked before the name.
    QTest::newRow("--as in capitals") << QStringList{"library", "export", "Warm Sunset", "{dir}/missing", "--as", "CSS"}
                                      << 2 << "tintora: --as takes gpl, css, scss, tokens or tailwind, not 'CSS'\n";
    QTest::newRow("--as without a form") << QStringList{"library", "export", "Warm Sunset", "--as"} << 2
                                         << "tintora: --as needs gpl, css, scss, tokens or tailwind\n";
    QTest::newRow("unknown extension")
        << QStringList{"library", "export", "Warm Sunset", "{dir}/missing.txt"} << 2
        << "tintora: cannot tell the form of '{dir}/missing.txt' from its name: give a file ending in .gpl, .css, "
           ".scss or .json, or --as\n";
    QTest::newRow("no extension") << QStringList{"library", "export", "Warm Sunset", "{dir}/missing"} << 2
                                  << "tintora: cannot tell the form of '{dir}/missing' from its name";
    // "Nope" names no palette, yet the exit code is 2, so --as is checked before the library
    // lookup.
    QTest::newRow("unknown --as before the palette is looked for")
        << QStringList{"library", "export", "Nope", "--as", "less"} << 2 << "tintora: --as takes";
    QTest::newRow("--as with list") << QStringList{"library", "list", "--as", "css"} << 2 << "tintora: library: use";
    QTest::newRow("no action") << QStringList{"library"} << 2 << "tintora: library: use 'library list'";
    QTest::newRow("unknown action") << QStringList{"library", "show"} << 2 << "tintora: library: use";
    QTest::newRow("export without name") << QStringList{"library", "export"} << 2 << "tintora: library: use";
    QTest::newRow("list with argument") << QStringList{"library", "list", "Twin"} << 2 << "tintora: library: use";
    QTest::newRow("import of two files") << QStringList{"library", "import", "a.gpl", "b.gpl"} << 2
                                         << "tintora: library: use";
}

void TestCliLibrary::refusedExports()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The folder is known only at run time, so placeholders are filled in here for both the
    // arguments and the expected message.
    arguments.replaceInStrings(QStringLiteral("{dir}"), m_config->path());
    message.replace(QStringLiteral("{dir}"), m_config->path());
    seedLibrary();
    // A snapshot taken after seeding lets the test confirm that a refused command did not rewrite
    // preferences.
    const QByteArray preferences = readFile(PreferencesStore::defaultFilePath());

    const Run run = runTintora(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    QCOMPARE(readFile(PreferencesStore::defaultFilePath()), preferences);
    // The bad paths named "missing" and "missing.txt" must not be created by a refused export.
    QVERIFY(!QFile::exists(path(QStringLiteral("missing"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("missing.txt"))));
}

void TestCliLibrary::imports_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<MyPaletteColor>>("colors");

    // CRLF line endings, a colour with a name after it, and eight colours: only the first five are
    // kept, and the message counts the three left out. 12 34 56 becomes 0C2238.
    QTest::newRow("eight colours")
        << "deep-sea.gpl"
        << QByteArray("GIMP Palette\r\nName: Deep Sea\r\nColumns: 4\r\n#\r\n"
                      " 12  34  56\tAbyss Blue\r\n0 0 0\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n4 4 4\r\n5 5 5\r\n6 6 6\r\n")
        << "Added \"Deep Sea\" with 5 colours to the library; 3 colours beyond the first five were left out.\n"
        << "Deep Sea" << slotsOf({"0C2238", "000000", "010101", "020202", "030303"});
    // With exactly one colour left out, the message uses the singular "colour".
    QTest::newRow("six colours") << "six.gpl"
                                 << QByteArray("GIMP Palette\nName: Six\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n6 6 6\n")
                                 << "Added \"Six\" with 5 colours to the library; 1 colour beyond the first five was "
                                    "left out.\n"
                                 << "Six" << slotsOf({"010101", "020202", "030303", "040404", "050505"});
    // The file starts with a UTF-8 byte order mark and has no Name line, so the palette takes the
    // file's base name, Ocean Mist.
    QTest::newRow("unnamed, one colour") << "Ocean Mist.gpl"
                                         << QByteArray("\xEF\xBB\xBFGIMP Palette\n255 255 255 White\n")
                                         << "Added \"Ocean Mist\" with 1 colour to the library.\n"
                                         << "Ocean Mist" << slotsOf({"FFFFFF", nullptr, nullptr, nullptr, nullptr});
}

void TestCliLibrary::imports()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, out);
    QFETCH(QString, name);
    QFETCH(QList<MyPaletteColor>, colors);
    seedLibrary();
    writeFile(path(fileName), contents);

    const Run run = runTintora({QStringLiteral("library"), QStringLiteral("import"), path(fileName)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    const QList<LibraryPalette> library = storedLibrary();
    QCOMPARE(library.size(), seeded.size() + 1);
    QCOMPARE(library.first(seeded.size()), seeded);
    QCOMPARE(library.last().name, name);
    QCOMPARE(library.last().colors, colors);
    // The new palette gets a fresh id that collides with no seeded one.
    for (const LibraryPalette &palette : seeded)
        QVERIFY(library.last().id != palette.id);
    QVERIFY(!library.last().id.isNull());
}

void TestCliLibrary::refusedImports_data()
{
    QTest::addColumn<QString>("file");
    // Nothing when the file is to be absent.
    QTest::addColumn<std::optional<QByteArray>>("contents");
    QTest::addColumn<QString>("reason");

    QTest::newRow("value over 255") << "bright.gpl"
                                    << std::optional<QByteArray>("GIMP Palette\nName: Bright\n255 300 0\n")
                                    << "line 3 holds 300, but colour values run from 0 to 255\n";
    QTest::newRow("binary garbage") << "garbage.gpl"
                                    << std::optional(QByteArray("\x7F"
                                                                "ELF\x02\x01\x01\0\0\0\0\n\0\xFF",
                                                                14))
                                    << "the file is no GIMP palette: it does not begin with \"GIMP Palette\"\n";
    QTest::newRow("empty file") << "empty.gpl" << std::optional(QByteArray()) << "the file is empty\n";
    QTest::newRow("no colours") << "header.gpl" << std::optional<QByteArray>("GIMP Palette\nName: Nothing\n")
                                << "the palette holds no colours\n";
    QTest::newRow("missing file") << "absent.gpl" << std::optional<QByteArray>() << "the file cannot be read (";
    // An empty file name makes the test pass the temporary folder itself as the file.
    QTest::newRow("folder") << "" << std::optional<QByteArray>() << "the file cannot be read (";
}

void TestCliLibrary::refusedImports()
{
    QFETCH(QString, file);
    QFETCH(std::optional<QByteArray>, contents);
    QFETCH(QString, reason);
    seedLibrary();
    if (contents)
        writeFile(path(file), *contents);
    const QString filePath = file.isEmpty() ? m_config->path() : path(file);
    const QByteArray preferences = readFile(PreferencesStore::defaultFilePath());

    const Run run = runTintora({QStringLiteral("library"), QStringLiteral("import"), filePath});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    const QString message = QStringLiteral("tintora: cannot import '%1': %2").arg(filePath, reason);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    QCOMPARE(readFile(PreferencesStore::defaultFilePath()), preferences);
    // A refused import leaves both the bytes and the parsed library as seeded.
    QCOMPARE(storedLibrary(), seeded);
}

void TestCliLibrary::runningAppKeepsTheImport_data()
{
    // Whether the app listens for the command line's announcement, and
    // whether it saves My Palette before it takes the announcement in.
    QTest::addColumn<bool>("listening");
    // The third row has no listener, so the app never reloads and relies on its own save.
    QTest::addColumn<bool>("savesFirst");

    QTest::newRow("announced, then the app saves") << true << false;
    QTest::newRow("the app saves, then takes the announcement") << true << true;
    QTest::newRow("no running-app socket") << false << true;
}

void TestCliLibrary::runningAppKeepsTheImport()
{
    QFETCH(bool, listening);
    QFETCH(bool, savesFirst);
    const QTemporaryDir runtime;
    // The running-app socket, if one is opened, sits in a folder of its own for this test.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    seedLibrary();
    writeFile(path(QStringLiteral("sunset.gpl")), sunsetFile.toUtf8());

    // The running app, with its own store over the same file.
    const LogCapture quiet;
    PreferencesStore store(PreferencesStore::defaultFilePath());
    // The app's store is opened before the import, so its in-memory library does not yet hold the
    // new palette.
    SettingsManager app(store);
    std::optional<SingleInstance> instance;
    bool announced = false;
    if (listening) {
        instance.emplace();
        QVERIFY(instance->listen());
        // The handler holds announced and app by reference. Both outlive the instance, which is
        // destroyed first because it is declared after them.
        connect(&*instance, &SingleInstance::preferencesChanged, this, [&] {
            announced = true;
            if (!savesFirst)
                app.reload();
        });
    }

    const Run run = runTintora(
        {QStringLiteral("library"), QStringLiteral("import"), path(QStringLiteral("sunset.gpl"))});
    QCOMPARE(run.exitCode, 0);
    // The announcement must have been handled by the time runTintora returns; with no listener it
    // must never arrive.
    QCOMPARE(announced, listening);
    // An app write after the command's write; in every row the count that follows must still
    // include the import, so this save must not drop the import.
    app.saveMyPaletteColor(0, QStringLiteral("123456"));
    if (listening && savesFirst)
        app.reload();
    QCOMPARE(app.libraryPalettes().size(), seeded.size() + 1);

    // The app's next library edit keeps the import.
    app.renameLibraryPalette(seeded.first().id, QStringLiteral("Renamed here"));
    const QList<LibraryPalette> library = storedLibrary();
    QCOMPARE(library.size(), seeded.size() + 1);
    QCOMPARE(library.first().name, QStringLiteral("Renamed here"));
    QCOMPARE(library.last().name, QStringLiteral("Warm Sunset"));
    QCOMPARE(library.last().colors, slotsOf({"FF8000", "1E3A8A", "AABBCC", nullptr, nullptr}));
    QCOMPARE(app.libraryPalettes(), library);
}

void TestCliLibrary::importThatCannotBeSavedFails()
{
    seedLibrary();
    writeFile(path(QStringLiteral("sunset.gpl")), sunsetFile.toUtf8());
    const QByteArray before = readFile(PreferencesStore::defaultFilePath());

    // The file-size limit is held only inside the lambda, so it covers the command's run but not
    // the reads that follow.
    const Run run = [&] {
        const FileSizeLimit diskFull;
        return runTintora({QStringLiteral("library"), QStringLiteral("import"), path(QStringLiteral("sunset.gpl"))});
    }();
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    // The message names the preferences path; the system's reason after it is not compared.
    const QString message = QStringLiteral("tintora: the change was not saved: could not write %1: ")
                                .arg(PreferencesStore::defaultFilePath());
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    // A failed save must leave the earlier preferences file intact.
    QCOMPARE(readFile(PreferencesStore::defaultFilePath()), before);
}

void TestCliLibrary::helpNamesTheCommands()
{
    const Run help = runTintora({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // Each usage line is matched with its leading newline and two-space indent, so a command word
    // elsewhere in the help text does not count; the export line must also end right after [FILE].
    for (const char *line : {"\n  library list ", "\n  library export NAME [FILE]\n", "\n  library import FILE "})
        QVERIFY2(help.out.contains(QLatin1StringView(line)), line);
}

// The tests run with a non-GUI application, which is enough for the socket and the child process.
QTEST_GUILESS_MAIN(TestCliLibrary)
#include "tst_clilibrary.moc"
