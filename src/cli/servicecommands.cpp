#include "cli.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/preferencesstore.h"

namespace Cli {
namespace {

// A command whose change of the preferences could not be saved has failed,
// whatever it printed: that is withdrawn, and one line says why.
template <int (*command)(const Invocation &)>
int saved(const Invocation &invocation)
{
    const int code = command(invocation);
    const auto failure = PreferencesStore::standard().writeFailure();
    if (code != ExitCode::ok || !failure)
        return code;
    invocation.console.discard();
    Console::error(QStringLiteral("the change was not saved: %1").arg(*failure));
    return ExitCode::failure;
}

constexpr Command commands[] = {
    {"account", saved<accountCommand>},
    {"cloud", saved<cloudCommand>},
    {"shortcuts", saved<shortcutsCommand>},
    {"library", saved<libraryCommand>},
};

} // namespace

const CommandSet serviceCommands{commands, actionCommand};

} // namespace Cli
