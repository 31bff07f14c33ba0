#include "cli.h"

#include <QCoreApplication>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tintora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    return Cli::run(QCoreApplication::arguments().mid(1));
}

// The desktop part sits beside the executable, in the build tree and once
// installed alike (../libexec/tintora from bin/), else where it was installed.
std::string desktopModule()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / TINTORA_DESKTOP_MODULE_FROM_BIN;
        if (std::filesystem::exists(beside, error))
            return beside.string();
    }
    return TINTORA_DESKTOP_MODULE_INSTALLED;
}

int runDesktop(int argc, char *argv[])
{
    const std::string module = desktopModule();
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "tintora: the desktop application could not be loaded: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char *[]);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "tintoraDesktopMain"));
    if (!entry) {
        std::fprintf(stderr, "tintora: %s is not Tintora's desktop application\n", module.c_str());
        return 1;
    }
    return entry(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // Any argument is a command-line request, which must work without a
    // display (and start fast): only the core libraries are loaded for it.
    return argc > 1 ? runCommandLine(argc, argv) : runDesktop(argc, argv);
}
