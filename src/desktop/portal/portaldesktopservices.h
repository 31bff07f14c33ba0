#pragma once

#include "desktop/desktopshortcuttriggers.h"
#include "desktop/qtdesktopservices.h"

#include <QDBusServiceWatcher>
#include <QPointer>

class PortalGlobalShortcuts;

// A Wayland session (or any platform but X11): screen picks and the capture
// check go through the desktop portal; keys are bound by the desktop itself,
// through the portal's GlobalShortcuts where it offers them.
class PortalDesktopServices : public QtDesktopServices
{
public:
    // Granted while the portal's Screenshot interface answers.
    bool canCaptureScreen() const override;
    std::unique_ptr<ScreenSampler> createSampler() override;
    bool grabsGlobalShortcuts() const override { return false; }
    // While the portal offers GlobalShortcuts, unless it refused them all.
    const DesktopShortcutTriggers *desktopShortcutTriggers() override;
    std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutStore &store) override;
    void bringForward(QWidget *window, const QByteArray &launchToken) override;
    // The compositor stacks the windows and sets their opacity; a grab is for
    // its own popups only.
    bool decidesWindowStacking() const override { return true; }
    bool setsWindowOpacity() const override { return false; }
    bool grabsPointer() const override { return false; }
    // Only a StatusNotifier host shows icons here.
    bool showsTrayIcon() const override;
    // When the host's watcher is on the session bus: Qt settles at its first
    // icon whether icons go through D-Bus, and never asks again, so an icon
    // made before the panel started would never reach it.
    void whenTrayCanShowIcon(QObject *context, std::function<void()> ready) override;

private:
    DesktopShortcutTriggers m_triggers;
    QPointer<PortalGlobalShortcuts> m_shortcuts;
    bool m_offersShortcuts = false;
    std::unique_ptr<QDBusServiceWatcher> m_trayWatcher;
};
