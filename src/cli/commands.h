#pragma once

#include <QStringList>
#include <optional>

class Console;

// What every subcommand gets: its positional arguments and the shared flags.
struct Invocation {
    QStringList arguments;
    bool json = false;
    // Go ahead where the command would refuse to overwrite something.
    bool force = false;
    Console &console;
    // suggest: the level asked for (--level, as typed) and whether for large text (--large).
    std::optional<QString> level;
    bool large = false;
    // info: the template each colour is written with (--format).
    std::optional<QString> format;
    // library export: the form asked for (--as, as typed).
    std::optional<QString> exportForm;
};

// Each returns the process exit code.
int infoCommand(const Invocation &invocation);
int reportCommand(const Invocation &invocation);
int contrastCommand(const Invocation &invocation);
int harmonyCommand(const Invocation &invocation);
int simulateCommand(const Invocation &invocation);
int suggestCommand(const Invocation &invocation);
int nameCommand(const Invocation &invocation);
int accountCommand(const Invocation &invocation);
int cloudCommand(const Invocation &invocation);
int shortcutsCommand(const Invocation &invocation);
int libraryCommand(const Invocation &invocation);
// `--action NAME`: not a command of its own, as desktops bind it as one line.
int actionCommand(const QString &name);
