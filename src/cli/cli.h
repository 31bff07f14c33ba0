#pragma once

#include <QStringList>
#include <span>

struct Invocation;

// The `tintora` command line. `arguments` excludes the program name.
namespace Cli {

struct Command {
    const char *name;
    int (*run)(const Invocation &);
};

// The commands one build of the command line holds. A command it does not
// hold (and --action without `action`) goes `elsewhere` with the arguments
// as given; without `elsewhere` it is unknown.
struct CommandSet {
    std::span<const Command> commands;
    int (*action)(const QString &name) = nullptr;
    int (*elsewhere)(const QStringList &arguments) = nullptr;
};

// The colour commands: they need the colour core only, and start fastest.
extern const CommandSet colorCommands;
// The commands that reach the account service, the preferences or the
// running app, and --action.
extern const CommandSet serviceCommands;

int run(const QStringList &arguments, const CommandSet &set);

} // namespace Cli
