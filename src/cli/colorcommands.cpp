#include "cli.h"
#include "commands.h"

namespace Cli {
namespace {

constexpr Command commands[] = {
    {"info", infoCommand}, {"report", reportCommand},     {"contrast", contrastCommand}, {"harmony", harmonyCommand},
    {"name", nameCommand}, {"simulate", simulateCommand}, {"suggest", suggestCommand},
};

} // namespace

// On its own in this file, so a build of the colour commands alone links no
// other command (nor the libraries those need).
const CommandSet colorCommands{commands};

} // namespace Cli
