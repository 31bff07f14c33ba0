/*
 * Parses the command line of the tintora tool. Options are accepted in any position, and
 * everything else is collected as positional arguments. The first positional picks a command from
 * the CommandSet, and that command runs with an Invocation built from the remaining positionals
 * and the parsed options. Log lines go to standard error, with info lines only under --verbose.
 * --action, and commands the set does not know, can be handed on to set.action or set.elsewhere
 * when the set provides them.
 */
#include "cli.h"

#include "color/colormanagement.h"
#include "color/colornamemanager.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/log.h"

#include <QByteArray>
#include <cstdio>
#include <optional>

namespace Cli {
namespace {

// This text is printed as it stands for -h and --help (exit ok) and when no command is given (exit
// usage).
const char *const usage = R"(Usage: tintora [OPTIONS] COMMAND [ARGUMENTS]

Colour notations, names, contrast and harmonies on the command line.

Commands:
  info COLOR...        the seven notations, the nearest name, OKLab and OKLCH
                       of each colour
  info --format TEMPLATE COLOR...
                       each colour as the template writes it, one per line:
                       tintora info --format '--{name-slug}: #{hex};' 2F4F4F
                       gives --dark-slate-gray: #2f4f4f; (placeholders:
                       {hex} {HEX} {r} {g} {b} {rf} {gf} {bf} {h} {s} {l}
                       {L} {C} {H} {name} {name-slug}; {{ and }} for braces)
  report FG BG         the "Copy all" text of a foreground and background
  contrast FG BG       the WCAG contrast ratio and its verdicts, the APCA
                       contrast Lc of FG as text on BG with its use, and the
                       ratio as each simulated vision deficiency sees the two:
                       tintora contrast 1E3A8A FDE68A gives 8.32:1, Lc 79.0
  harmony COLOR...     the complement, tone-on-tone and tone-and-tone rows
  name COLOR...        the nearest colour name
  simulate COLOR...    each colour as seen with protanopia, deuteranopia,
                       tritanopia and achromatopsia, as in
                       tintora simulate '#1E3A8A' FDE68A
  suggest FG BG [--level AA|AAA] [--large]
                       the foreground nearest in lightness (same hue) whose
                       contrast on BG reaches the level (exit 1 when none
                       does): tintora suggest 777777 FFFFFF --level AAA
                       gives #595959 (7.00:1)

  account signup EMAIL
                       create an account (the password is asked for, or read
                       from the first line of standard input)
  account signin EMAIL
                       sign in
  account signout      sign out of every session
  account status       the signed-in e-mail and user id (exit 1 as a guest)
  cloud push|pull settings|library
                       copy the settings or the palette library to or from
                       the signed-in account; a push refuses while a value
                       it would carry could not be read here (see --force)

  library list         each palette of the library: its name and colours
  library export NAME [FILE]
                       the palette NAME, written to FILE or to standard
                       output, in the form --as FORM names: a GIMP palette
                       (gpl), CSS custom properties (css), SCSS variables
                       (scss), design tokens in JSON (tokens) or a Tailwind
                       CSS 4 theme (tailwind); without --as, the form of
                       FILE's extension (.gpl, .css, .scss, .json), and a
                       GIMP palette on standard output
  library import FILE  add a GIMP palette to the library (its first five
                       colours; colour names are not kept)

  shortcuts            the key combination of each global shortcut
  shortcuts set NAME COMBINATION
                       record a combination, written as Ctrl+Shift+P (Ctrl,
                       Alt, Shift, Super; letters in any case)
  shortcuts clear NAME
                       leave the shortcut without a combination
  --action NAME        have the running Tintora do what the shortcut NAME
                       does (bind this in the desktop's own shortcut settings)

NAME is one of foregroundColor, backgroundColor, alwaysOnTop, slot1 to slot4,
myPalette1 to myPalette5. A running Tintora takes changed shortcuts at once.

The account service is set with TINTORA_BACKEND_URL and TINTORA_BACKEND_KEY.

COLOR is hex text: #1A2B3C, 1A2B3C, #ABC or #AARRGGBB. A COLOR of - reads one
colour per line from standard input; in FG BG one of the two may be -.

Options:
  --json               print JSON (one object per colour and line for info,
                       contrast, harmony, simulate and suggest)
  --format TEMPLATE    info: write each colour with the template
  --level AA|AAA       suggest: the WCAG level to reach (default AA: 4.5:1,
                       AAA 7:1)
  --large              suggest: for large text (AA 3:1, AAA 4.5:1)
  --as FORM            library export: gpl, css, scss, tokens or tailwind
  --names FILE         use another colour-name list (CSV: header line, then
                       name,hex per line)
  --cmyk-profile FILE  use this ICC profile for CMYK
  --verbose            also print diagnostic lines on standard error
  --force              cloud push: upload even values that could not be read
                       here; the account's values are replaced by defaults
  -h, --help           show this help and exit
  --version            show the version and exit

Exit status: 0 on success, 1 when a file given cannot be used, an account
operation fails, cloud push refuses (see --force), no single palette has the
NAME given to library export, --action finds no running Tintora or suggest
finds no lightness that reaches the level, 2 for a colour that cannot be read
or a wrong command line.
)";

// This is file-scope state because stderrSink is a plain function with no other way to learn the
// option. run sets it while parsing.
bool verbose = false;

// Every kind of line except info is always written. Info lines are written only once --verbose was
// seen. Each line is written as UTF-8 with a newline added.
void stderrSink(Log::Kind kind, const QString &line)
{
    if (kind == Log::Kind::info && !verbose)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Compares the names exactly and case-sensitively, and returns null when no command matches.
const Command *findCommand(const CommandSet &set, const QString &name)
{
    for (const Command &command : set.commands) {
        if (name == QLatin1StringView(command.name))
            return &command;
    }
    return nullptr;
}

// fputs adds no newline; the usage text ends with its own.
void printRaw(const char *text) { std::fputs(text, stdout); }

} // namespace

int run(const QStringList &arguments, const CommandSet &set)
{
    // Results own standard output; diagnostics go to standard error.
    Log::setSink(stderrSink);

    bool json = false;
    bool force = false;
    bool large = false;
    std::optional<QString> level;
    std::optional<QString> format;
    std::optional<QString> namesFile;
    std::optional<QString> profileFile;
    std::optional<QString> actionName;
    std::optional<QString> exportForm;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Takes the next argument as the option's value and advances i past it, so "--level AAA"
        // sets level and skips "AAA". The next argument is taken even when it starts with a dash:
        // "--format --json" makes "--json" the template. At the end of the list it reports the
        // problem and returns false, and every caller then exits with the usage code.
        auto value = [&](std::optional<QString> *target, const QString &what = QStringLiteral("a file name")) {
            if (i + 1 >= arguments.size()) {
                Console::error(argument + QStringLiteral(" needs ") + what);
                return false;
            }
            *target = arguments[++i];
            return true;
        };
        // Everything after "--" is positional, even text that starts with a dash.
        if (argument == u"--") {
            positional += arguments.mid(i + 1);
            break;
        }
        // Help and version return at once, and any arguments after them are not looked at.
        if (argument == u"-h" || argument == u"--help") {
            printRaw(usage);
            return ExitCode::ok;
        }
        if (argument == u"--version") {
            std::printf("tintora %s (build %s)\n", TINTORA_VERSION, TINTORA_BUILD_NUMBER);
            return ExitCode::ok;
        }
        if (argument == u"--json") {
            json = true;
        } else if (argument == u"--force") {
            force = true;
        } else if (argument == u"--large") {
            large = true;
        } else if (argument == u"--format") {
            if (!value(&format, QStringLiteral("a template")))
                return ExitCode::usage;
        } else if (argument == u"--level") {
            if (!value(&level, QStringLiteral("AA or AAA")))
                return ExitCode::usage;
        } else if (argument == u"--as") {
            if (!value(&exportForm, QStringLiteral("gpl, css, scss, tokens or tailwind")))
                return ExitCode::usage;
        } else if (argument == u"--verbose") {
            verbose = true;
        } else if (argument == u"--names") {
            if (!value(&namesFile))
                return ExitCode::usage;
        } else if (argument == u"--cmyk-profile") {
            if (!value(&profileFile))
                return ExitCode::usage;
        } else if (argument == u"--action") {
            if (!value(&actionName, QStringLiteral("a shortcut name")))
                return ExitCode::usage;
        } else if (argument.startsWith(u"--") || (argument.startsWith(u'-') && argument.size() > 1)) {
            Console::error(QStringLiteral("unknown option '%1'; see 'tintora --help'").arg(argument));
            return ExitCode::usage;
        } else {
            positional << argument;
        }
    }

    // --action is handled before the empty-command check, so it needs no command, and any
    // positional argument beside it is a usage error. Without set.action, the whole original
    // argument list goes to set.elsewhere.
    if (actionName) {
        if (!positional.isEmpty()) {
            Console::error(QStringLiteral("--action takes no command"));
            return ExitCode::usage;
        }
        return set.action ? set.action(*actionName) : set.elsewhere(arguments);
    }
    if (positional.isEmpty()) {
        printRaw(usage);
        return ExitCode::usage;
    }
    // An empty file name is most likely an unset shell variable: going on
    // with the default file would hide that.
    for (const auto &[option, file] : {std::pair{"--names", namesFile}, std::pair{"--cmyk-profile", profileFile}}) {
        // Only an option given with an empty value is refused; an absent option passes.
        if (file && file->isEmpty()) {
            Console::error(QStringLiteral("%1 was given an empty file name").arg(QLatin1StringView(option)));
            return ExitCode::failure;
        }
    }
    // The first positional names the command, and the rest become the command's arguments.
    const Command *command = findCommand(set, positional.first());
    // When set.elsewhere exists, an unknown command is handed over with the full original argument
    // list, options included, instead of being reported.
    if (!command && set.elsewhere)
        return set.elsewhere(arguments);
    if (!command) {
        Console::error(QStringLiteral("unknown command '%1'; see 'tintora --help'").arg(positional.first()));
        return ExitCode::usage;
    }
    // --format is allowed only with info and never together with --json. When --json is also
    // given, the --json message is the one shown.
    if (format && (QLatin1StringView(command->name) != QLatin1StringView("info") || json)) {
        Console::error(json ? QStringLiteral("--format and --json cannot go together")
                            : QStringLiteral("--format is an option of info only"));
        return ExitCode::usage;
    }
    // The profile is applied before the command runs. A path setCmykProfilePath rejects ends with
    // failure.
    if (profileFile && !ColorManagement::setCmykProfilePath(*profileFile)) {
        Console::error(QStringLiteral("'%1' is no usable CMYK ICC profile").arg(*profileFile));
        return ExitCode::failure;
    }
    if (namesFile) {
        // The path is set before shared() is first used here, so the shared list is read from that
        // file. It must then be both loaded and non-empty.
        ColorNameManager::setSharedListPath(*namesFile);
        const ColorNameManager &names = ColorNameManager::shared();
        if (!names.isLoaded()) {
            Console::error(QStringLiteral("cannot read the colour-name list '%1'").arg(*namesFile));
            return ExitCode::failure;
        }
        if (names.size() == 0) {
            Console::error(QStringLiteral("the colour-name list '%1' holds no usable line").arg(*namesFile));
            return ExitCode::failure;
        }
    }

    Console console;
    // Only the positionals after the command name are passed on: "tintora contrast 1E3A8A FDE68A"
    // gives the arguments {1E3A8A, FDE68A}. The Console lives until the command returns.
    const Invocation invocation{positional.mid(1), json, force, console, level, large, format, exportForm};
    return command->run(invocation);
}

} // namespace Cli
