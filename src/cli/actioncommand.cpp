/*
 * Asks the running instance, through SingleInstance, to perform the action of a named shortcut.
 * Its answer becomes the exit code: ok when accepted, failure when refused or unanswered, and
 * failure when no instance runs.
 */
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/singleinstance.h"
#include "shortcutname.h"

// Has the running instance do what the shortcut of that name does.
int actionCommand(const QString &name)
{
    // A name ShortcutName::check rejects ends with the usage code before any instance is
    // contacted.
    if (!ShortcutName::check(name))
        return ExitCode::usage;
    switch (SingleInstance::requestAction(name)) {
    case SingleInstance::Answer::accepted: return ExitCode::ok;
    case SingleInstance::Answer::refused:
        Console::error(QStringLiteral("the running tintora refused the action '%1'").arg(name));
        return ExitCode::failure;
    case SingleInstance::Answer::unanswered:
        Console::error(QStringLiteral("the running Tintora did not answer; try again in a moment"));
        return ExitCode::failure;
    // No running instance falls out of the switch to the shared message below.
    case SingleInstance::Answer::none: break;
    }
    Console::error(QStringLiteral("no running Tintora to ask; start it first"));
    return ExitCode::failure;
}
