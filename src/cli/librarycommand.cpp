/*
 * Dispatches 'library list', 'library export' and 'library import' after checking the word count
 * and --as, so a wrong command line fails before SettingsManager reads the library. Export picks
 * its form from --as, the file's extension or the GIMP default. It then finds exactly one palette
 * of the given name and writes it to a file or to standard output. Import reads a GIMP palette
 * file, adds it to the library and announces the change to a running app.
 */
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/singleinstance.h"
#include "settings/gimppalette.h"
#include "settings/paletteexport.h"
#include "settings/settingsmanager.h"

#include <QFileInfo>
#include <algorithm>

namespace {

int usageError()
{
    Console::error(QStringLiteral(
        "library: use 'library list', 'library export NAME [FILE] [--as FORM]' or 'library import FILE'"));
    return ExitCode::usage;
}

// "a, b, c or d".
QString choices(const QStringList &words)
{
    // Example: a, b, c gives 'a, b or c'; a single word comes back alone, and no words give an
    // empty string.
    return words.size() < 2
        ? words.join(QString())
        : words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

// The form an export writes: the one --as names, else the one FILE's
// extension stands for, else (standard output) a GIMP palette. Nothing,
// after a one-line message, when neither tells.
std::optional<PaletteExport::Form> exportForm(const std::optional<QString> &named, const std::optional<QString> &path)
{
    using PaletteExport::FormInfo;
    // --as wins over the extension; an unknown name lists every form name and yields nothing,
    // which the caller turns into a usage exit.
    if (named) {
        if (const auto form = PaletteExport::formNamed(*named))
            return form;
        QStringList names;
        for (const FormInfo &info : PaletteExport::forms())
            names << info.name;
        Console::error(QStringLiteral("--as takes %1, not '%2'").arg(choices(names), *named));
        return std::nullopt;
    }
    // A folder holds no export of any form: writing it says so.
    if (!path || QFileInfo(*path).isDir())
        return PaletteExport::Form::gpl;
    if (const auto form = PaletteExport::formOfFileName(*path))
        return form;
    // Forms may share an extension, so each extension is listed once in the message.
    QStringList extensions;
    for (const FormInfo &info : PaletteExport::forms()) {
        if (!extensions.contains(u'.' + info.extension))
            extensions << u'.' + info.extension;
    }
    Console::error(QStringLiteral("cannot tell the form of '%1' from its name: give a file ending in %2, or --as")
                       .arg(*path, choices(extensions)));
    return std::nullopt;
}

QString colorCount(qsizetype count)
{
    // Singular only for exactly one, so zero reads '0 colours'.
    return count == 1 ? QStringLiteral("1 colour") : QStringLiteral("%1 colours").arg(count);
}

// Each palette on one line: its name, then the colours an export would hold.
int list(const SettingsManager &settings, Console &console)
{
    for (const LibraryPalette &palette : settings.libraryPalettes()) {
        // The line is built from the GIMP contents rather than the palette itself, so it shows the
        // name and colours an export would carry.
        const GimpPalette::Contents contents = GimpPalette::contentsOf(palette);
        QStringList hexes;
        for (const QString &hex : contents.colors)
            hexes << u'#' + hex;
        // A palette with no colours prints its name alone, without the two trailing blanks.
        console.printLine(hexes.isEmpty() ? contents.name : contents.name + QStringLiteral("  ") + hexes.join(u' '));
    }
    return ExitCode::ok;
}

int exportPalette(const SettingsManager &settings, const QString &name, const std::optional<QString> &path,
                  PaletteExport::Form form, Console &console)
{
    QList<LibraryPalette> named = settings.libraryPalettes();
    // Names are matched exactly, and every other palette is dropped from this copy.
    named.removeIf([&name](const LibraryPalette &palette) { return palette.name != name; });
    if (named.isEmpty()) {
        Console::error(
            QStringLiteral("no palette in the library is named '%1'; 'tintora library list' shows them").arg(name));
        return ExitCode::failure;
    }
    // Two or more palettes of one name are refused rather than exporting any one of them.
    if (named.size() > 1) {
        Console::error(QStringLiteral("%1 palettes in the library are named '%2'; rename all but one first")
                           .arg(named.size())
                           .arg(name));
        return ExitCode::failure;
    }
    const QByteArray text = PaletteExport::write(named.first(), form);
    if (!path) {
        // Written as produced, with no line feed added, so standard output holds the export's text
        // byte for byte.
        console.print(text);
        return ExitCode::ok;
    }
    // A returned message means the write failed; nothing is then printed on standard output.
    if (const auto error = PaletteExport::writeFile(*path, text)) {
        Console::error(QStringLiteral("cannot export to '%1': %2").arg(*path, *error));
        return ExitCode::failure;
    }
    console.printLine(QStringLiteral("Exported \"%1\" to %2.").arg(name, *path));
    return ExitCode::ok;
}

int importPalette(SettingsManager &settings, const QString &path, Console &console)
{
    const GimpPalette::ReadResult result = GimpPalette::readFile(path);
    if (const auto *error = std::get_if<GimpPalette::Error>(&result)) {
        Console::error(QStringLiteral("cannot import '%1': %2").arg(path, error->message));
        return ExitCode::failure;
    }
    // completeBaseName drops only the last suffix, so 'warm.tones.gpl' gives 'warm.tones'.
    const GimpPalette::Imported imported = GimpPalette::toLibraryPalette(std::get<GimpPalette::Contents>(result),
                                                                         QFileInfo(path).completeBaseName());
    settings.addToLibrary(imported.name, imported.colors);
    // A running Tintora shows it at once, and keeps it when it saves next.
    SingleInstance::announcePreferencesChanged();
    // Only slots holding a hex value count toward the colours reported as added.
    const qsizetype kept = std::count_if(imported.colors.cbegin(), imported.colors.cend(),
                                         [](const MyPaletteColor &slot) { return slot.hex.has_value(); });
    QString line = QStringLiteral("Added \"%1\" with %2 to the library").arg(imported.name, colorCount(kept));
    // The message then adds how many colours toLibraryPalette cut, with 'was' or 'were' to match.
    if (imported.cutColors > 0) {
        line += QStringLiteral("; %1 beyond the first five %2 left out")
                    .arg(colorCount(imported.cutColors),
                         imported.cutColors == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    console.printLine(line + u'.');
    return ExitCode::ok;
}

} // namespace

// Lists the palette library, exchanges its palettes with other programs as
// GIMP palette files, and writes them for style sheets and design tools.
int libraryCommand(const Invocation &invocation)
{
    const QStringList &args = invocation.arguments;
    const QString action = args.value(0);
    // Export takes a name and an optional file; list and import reject --as, which only export
    // uses.
    const bool exporting = action == u"export" && (args.size() == 2 || args.size() == 3);
    const bool listing = action == u"list" && args.size() == 1 && !invocation.exportForm;
    const bool importing = action == u"import" && args.size() == 2 && !invocation.exportForm;
    if (!listing && !exporting && !importing)
        return usageError();

    // A wrong command line is told before the library is read.
    const std::optional<QString> path = exporting && args.size() == 3 ? std::optional(args[2]) : std::nullopt;
    // Resolving the form may print a message, so it too runs before the library is read.
    const auto form = exporting ? exportForm(invocation.exportForm, path) : std::nullopt;
    if (exporting && !form)
        return ExitCode::usage;

    SettingsManager settings;
    if (exporting)
        return exportPalette(settings, args[1], path, *form, invocation.console);
    if (listing)
        return list(settings, invocation.console);
    // Only importing is left here, so args[1] is the file path.
    return importPalette(settings, args[1], invocation.console);
}
