#include "desktopservices.h"

#include "desktop/portal/portaldesktopservices.h"
#include "desktop/portal/portalhostregistry.h"
#include "desktop/wayland/waylandglobals.h"
#include "desktop/x11/x11desktopservices.h"
#include "platform/sessionkind.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QWidget>

void prepareToolkit()
{
    // Qt learns whether it could draw window frames itself by loading its EGL
    // client integration (Mesa with LLVM: some 50 MB resident) when the first
    // window shows, although Tintora draws every window in software. Where the
    // compositor draws the frames (it offers xdg-decoration, as sway and KWin
    // do, and Qt asks it to), Qt's own frames are never used: turning them off
    // spares the load. Elsewhere (GNOME) Qt draws them as before. A choice the
    // user made in the environment stands.
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        return;
    if (waylandGlobals().contains(QStringLiteral("zxdg_decoration_manager_v1")))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

std::unique_ptr<DesktopServices> createDesktopServices()
{
    // Before any other portal call: the appearance is read through the
    // portal on every desktop.
    if (const QString id = QGuiApplication::desktopFileName(); !id.isEmpty())
        PortalHostRegistry::registerApplication(id);
    if (isX11Session(QGuiApplication::platformName(), qEnvironmentVariable("XDG_SESSION_TYPE"),
                     !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        return std::make_unique<X11DesktopServices>();
    // Wayland, and any other platform: what the desktop portals offer.
    return std::make_unique<PortalDesktopServices>();
}

void DesktopServices::bringForward(QWidget *window, const QByteArray &)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool DesktopServices::showsTrayIcon() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void DesktopServices::whenTrayCanShowIcon(QObject *, std::function<void()> ready) { ready(); }

// Qt hands these to the desktop's own dialog (the file chooser portal, or the
// platform theme's), falling back to its own.
QString DesktopServices::openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                        filter);
}

QString DesktopServices::saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                      const QString &filter, QString *chosenFilter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, title, folder + u'/' + suggested, filter, chosenFilter);
}

QString DesktopServices::folderName(QWidget *parent, const QString &title)
{
    return QFileDialog::getExistingDirectory(parent, title,
                                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
