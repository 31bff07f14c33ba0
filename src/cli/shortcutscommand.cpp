/*
 * Lists, sets and clears shortcut key combinations through a ShortcutStore over the standard
 * preferences. With no arguments it prints every shortcut type with its stored key text, either as
 * aligned lines or as one JSON object. 'set' checks the name and the combination before anything
 * is stored, and 'clear' stores no combination. After each change the running instance is told
 * about it and then asked for conflicts, so the printed line shows what that instance found.
 */
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/orderedjson.h"
#include "platform/preferencesstore.h"
#include "platform/sessionkind.h"
#include "platform/shortcutstore.h"
#include "platform/shortcuttype.h"
#include "platform/singleinstance.h"
#include "shortcutname.h"

namespace {

int usageError()
{
    Console::error(QStringLiteral("shortcuts: use 'shortcuts', 'shortcuts set NAME COMBINATION' or "
                                  "'shortcuts clear NAME'"));
    return ExitCode::usage;
}

// `conflicts`: the names whose keys another program holds, as the running
// instance found them.
QString line(const ShortcutStore &store, const QString &name, const QStringList &conflicts)
{
    const QString text = store.displayText(name);
    // The name is padded to 17 characters so the key texts line up in one column, and an empty
    // display text reads "not set".
    return name.leftJustified(17) + (text.isEmpty() ? QStringLiteral("not set") : text)
        + (conflicts.contains(name) ? QStringLiteral("  (in use by another program)") : QString());
}

int list(const ShortcutStore &store, const Invocation &invocation)
{
    const QStringList names = ShortcutTypes::all();
    if (invocation.json) {
        OrderedJson::Object object;
        for (const QString &name : names) {
            const QString text = store.displayText(name);
            // An unset shortcut is JSON null rather than an empty string. The JSON form never asks
            // for conflicts.
            object.add(name, text.isEmpty() ? QByteArrayLiteral("null") : OrderedJson::string(text));
        }
        invocation.console.printLine(object.toJson());
        return ExitCode::ok;
    }
    // When the request yields nothing, no name is marked as in use.
    const QStringList conflicts = SingleInstance::requestShortcutConflicts().value_or(QStringList());
    for (const QString &name : names)
        invocation.console.printLine(line(store, name, conflicts));
    return ExitCode::ok;
}

int change(ShortcutStore &store, const QString &name, const std::optional<KeyCombination> &combination,
           Console &console)
{
    // A nullopt combination clears the shortcut. This is how 'clear' reuses this path.
    store.setCombination(name, combination);
    // A running instance takes the new keys at once; without one they apply
    // at the next start.
    SingleInstance::announcePreferencesChanged();
    // Asked after the instance took the keys, so it tells how that went.
    console.printLine(line(store, name, SingleInstance::requestShortcutConflicts().value_or(QStringList())));
    return ExitCode::ok;
}

} // namespace

// Lists, records and clears the key combinations of the twelve shortcuts.
int shortcutsCommand(const Invocation &invocation)
{
    const QStringList &args = invocation.arguments;
    ShortcutStore store(PreferencesStore::standard());
    if (args.isEmpty())
        return list(store, invocation);

    const QString &action = args.first();
    // 'set' needs exactly a name and a combination. Any other count falls through to the usage
    // error at the end.
    if (action == u"set" && args.size() == 3) {
        if (!ShortcutName::check(args[1]))
            return ExitCode::usage;
        const auto combination = KeyCombination::fromDisplayText(args[2]);
        // Text that parses but maps to no Qt key is refused in the same way as text that does not
        // parse.
        if (!combination || !combination->toQt()) {
            Console::error(QStringLiteral("'%1' is no key combination; write it as Ctrl+Shift+P").arg(args[2]));
            return ExitCode::usage;
        }
        // The checks run in order: name, then syntax, then system-wide usability. Nothing is
        // stored until all three pass.
        if (!combination->isUsableSystemWide()) {
            Console::error(
                QStringLiteral("'%1' needs Ctrl, Alt or Super; only F1 to F20 may stand alone").arg(args[2]));
            return ExitCode::usage;
        }
        const int code = change(store, args[1], combination, invocation.console);
        // Stored either way, but on Wayland only the desktop can give keys to
        // an application.
        if (isWaylandSession())
            Console::error(QStringLiteral("note: on Wayland these keys work only where the desktop offers global "
                                          "shortcuts (its GlobalShortcuts portal); elsewhere bind "
                                          "'tintora --action %1' in the desktop's keyboard settings")
                               .arg(args[1]));
        return code;
    }
    // 'clear' takes exactly one name. 'clear' with no name, or with extra words, is a usage error.
    if (action == u"clear" && args.size() == 2) {
        if (!ShortcutName::check(args[1]))
            return ExitCode::usage;
        return change(store, args[1], std::nullopt, invocation.console);
    }
    return usageError();
}
