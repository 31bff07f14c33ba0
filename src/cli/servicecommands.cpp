#include "cli.h"
#include "commands.h"

namespace Cli {
namespace {

constexpr Command commands[] = {
    {"account", accountCommand},
    {"cloud", cloudCommand},
    {"shortcuts", shortcutsCommand},
    {"library", libraryCommand},
};

} // namespace

const CommandSet serviceCommands{commands, actionCommand};

} // namespace Cli
