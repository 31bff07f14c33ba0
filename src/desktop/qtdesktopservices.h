#pragma once

#include "desktopservices.h"

#include <QDBusServiceWatcher>

// What every desktop does the same: clipboard, pointer and addresses through
// Qt, the preferred colour scheme through the desktop portal.
class QtDesktopServices : public DesktopServices
{
public:
    void setClipboardText(const QString &text) override;
    QPoint pointerPosition() const override;
    bool openUrl(const QUrl &url) override;
    std::unique_ptr<DesktopAppearance> createAppearance() override;
    // StatusNotifier hosts, through their watcher's name on the session bus.
    void followTrayHosts(QObject *context, std::function<void()> appeared) override;

protected:
    // Where tray icons register, on the session bus, while a host runs.
    static QString trayWatcherName() { return QStringLiteral("org.kde.StatusNotifierWatcher"); }

private:
    std::unique_ptr<QDBusServiceWatcher> m_trayWatcher;
};
