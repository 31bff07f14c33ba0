#include "desktop/desktopservices.h"
#include "platform/singleinstance.h"
#include "tintoraapp.h"

#include <QApplication>
#include <cstdio>

namespace {

// The running Tintora answers from its event loop, which a busy machine (or a
// preferences write waiting for another process's lock) can hold up for
// seconds. A start waits that long for it rather than run beside it.
constexpr int runningInstanceAnswerMs = 20000;

} // namespace

// The desktop application. The tintora executable loads it only when it
// starts without arguments, so the command line never pays for the GUI
// libraries.
extern "C" Q_DECL_EXPORT int tintoraDesktopMain(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Tintora"));
    QApplication::setApplicationVersion(QStringLiteral(TINTORA_VERSION));
    // Desktops match the windows to the installed entry by this name.
    QApplication::setDesktopFileName(QStringLiteral(TINTORA_APP_ID));
    // The desktop's token for this launch, read before the toolkit takes it:
    // when a Tintora already runs, the window it brings back uses it.
    const QByteArray launchToken = qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN")
        ? qgetenv("DESKTOP_STARTUP_ID")
        : qgetenv("XDG_ACTIVATION_TOKEN");
    prepareToolkit();
    QApplication app(argc, argv);
    SingleInstance instance;
    switch (instance.start(launchToken, runningInstanceAnswerMs)) {
    case SingleInstance::Start::listening: break;
    // A Tintora already runs: it brings its window back, this one ends.
    case SingleInstance::Start::handedOver: return 0;
    case SingleInstance::Start::noAnswer:
        std::fprintf(stderr, "tintora: Tintora is already running but did not answer; try again in a moment\n");
        return 1;
    }
    QApplication::setStyle(QStringLiteral("Fusion"));

    TintoraApp tintora(createDesktopServices());
    tintora.serve(instance);
    tintora.start();
    return QApplication::exec();
}
