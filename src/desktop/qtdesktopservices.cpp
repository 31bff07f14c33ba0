#include "qtdesktopservices.h"

#include "desktop/portal/portaldesktopappearance.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>

void QtDesktopServices::setClipboardText(const QString &text)
{
    // The application owns the clipboard from now on and answers every
    // program that reads it, for as long as it runs.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QPoint QtDesktopServices::pointerPosition() const { return QCursor::pos(); }

bool QtDesktopServices::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

std::unique_ptr<DesktopAppearance> QtDesktopServices::createAppearance()
{
    return std::make_unique<PortalDesktopAppearance>();
}

void QtDesktopServices::followTrayHosts(QObject *context, std::function<void()> appeared)
{
    // A panel started after Tintora brings up the watcher icons register
    // with. (One that restarts, Qt's icon finds again by itself.)
    m_trayWatcher = std::make_unique<QDBusServiceWatcher>(trayWatcherName(), QDBusConnection::sessionBus(),
                                                          QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(m_trayWatcher.get(), &QDBusServiceWatcher::serviceRegistered, context,
                     [appeared = std::move(appeared)] { appeared(); });
}
