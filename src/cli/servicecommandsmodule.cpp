#include "cli.h"

// The commands beyond the colour ones, as a module the tintora executable
// loads for them: a colour command never loads the network library and what
// it brings with it.
extern "C" Q_DECL_EXPORT int tintoraServiceCommands(const QStringList *arguments)
{
    return Cli::run(*arguments, Cli::serviceCommands);
}
