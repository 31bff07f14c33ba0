#include "desktop/desktopservices.h"
#include "platform/singleinstance.h"
#include "tintoraapp.h"

#include <QApplication>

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
    const auto reopenRunning = [&launchToken] {
        return SingleInstance::requestReopen(SingleInstance::defaultServerName(), 2000, launchToken)
            == SingleInstance::Answer::accepted;
    };
    prepareToolkit();
    QApplication app(argc, argv);
    // A Tintora already runs: it brings its window back, this one ends.
    if (reopenRunning())
        return 0;
    QApplication::setStyle(QStringLiteral("Fusion"));

    SingleInstance instance;
    // Another Tintora started at the same moment and took the name first.
    if (!instance.listen() && reopenRunning())
        return 0;
    TintoraApp tintora(createDesktopServices());
    tintora.serve(instance);
    tintora.start();
    return QApplication::exec();
}
