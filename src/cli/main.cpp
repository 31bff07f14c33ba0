#include "cli.h"

#include <QCoreApplication>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

// The modules sit beside the executable, in the build tree and once
// installed alike (../libexec/tintora from bin/), else where they were
// installed.
std::string modulePath(const char *fileName)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / TINTORA_MODULE_DIR_FROM_BIN / fileName;
        if (std::filesystem::exists(beside, error))
            return beside.string();
    }
    return std::string(TINTORA_MODULE_DIR_INSTALLED "/") + fileName;
}

// The entry point `symbol` of the module `fileName`; null (with a line on
// standard error) when the module cannot be loaded.
void *moduleEntry(const char *fileName, const char *symbol, const char *what)
{
    const std::string module = modulePath(fileName);
    // Functions are bound when first called, as for any program: binding
    // every one the module names at once cost a twentieth of the desktop's
    // start-up. A library missing, or of the wrong version
    // (Qt's symbols are versioned), still fails here.
    void *handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "tintora: %s could not be loaded: %s\n", what, dlerror());
        return nullptr;
    }
    void *entry = dlsym(handle, symbol);
    if (!entry)
        std::fprintf(stderr, "tintora: %s is not Tintora's %s\n", module.c_str(), what);
    return entry;
}

int runServiceCommands(const QStringList &arguments)
{
    using Entry = int (*)(const QStringList *);
    const auto entry = reinterpret_cast<Entry>(
        moduleEntry("tintora-commands.so", "tintoraServiceCommands", "the account and preference commands"));
    return entry ? entry(&arguments) : 1;
}

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tintora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    Cli::CommandSet commands = Cli::colorCommands;
    commands.elsewhere = runServiceCommands;
    return Cli::run(QCoreApplication::arguments().mid(1), commands);
}

int runDesktop(int argc, char *argv[])
{
    using Entry = int (*)(int, char *[]);
    const auto entry = reinterpret_cast<Entry>(
        moduleEntry("tintora-desktop.so", "tintoraDesktopMain", "the desktop application"));
    return entry ? entry(argc, argv) : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Any argument is a command-line request, which must work without a
    // display (and start fast): only the core libraries are loaded for it,
    // and for a colour command only the colour core.
    return argc > 1 ? runCommandLine(argc, argv) : runDesktop(argc, argv);
}
