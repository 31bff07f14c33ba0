#pragma once

#include "desktop/desktopshortcuttriggers.h"
#include "desktop/qtdesktopservices.h"

#include <QDBusServiceWatcher>
#include <QPointer>

class PortalGlobalShortcuts;
class WaylandDataControl;

// A Wayland session (or any platform but X11): screen picks and the capture
// check go through the desktop portal; keys are bound by the desktop itself,
// through the portal's GlobalShortcuts where it offers them. Copies by
// shortcut reach the clipboard through the compositor's data-control where
// it offers that.
class PortalDesktopServices : public QtDesktopServices
{
public:
    PortalDesktopServices();
    ~PortalDesktopServices() override;

    bool copiesWithoutFocus() override;
    bool setClipboardTextFromShortcut(const QString &text) override;
    // Granted while the portal's Screenshot interface answers.
    bool canCaptureScreen() const override;
    bool picksThroughPortal() const override { return true; }
    std::unique_ptr<ScreenSampler> createSampler() override;
    bool grabsGlobalShortcuts() const override { return false; }
    // While the portal offers GlobalShortcuts, unless it refused them all.
    const DesktopShortcutTriggers *desktopShortcutTriggers() override;
    std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutStore &store) override;
    void bringForward(QWidget *window, const QByteArray &launchToken) override;
    // The compositor stacks and places the windows and sets their opacity; a
    // grab is for its own popups only.
    bool decidesWindowStacking() const override { return true; }
    bool setsWindowOpacity() const override { return false; }
    bool grabsPointer() const override { return false; }
    bool placesWindows() const override { return false; }
    // Only a StatusNotifier host shows icons here.
    bool showsTrayIcon() const override;
    // When the host's watcher is on the session bus: Qt settles at its first
    // icon whether icons go through D-Bus, and never asks again, so an icon
    // made before the panel started would never reach it.
    void whenTrayCanShowIcon(QObject *context, std::function<void()> ready) override;

private:
    // Connected on first use; nothing where the compositor offers none.
    WaylandDataControl *dataControl();

    DesktopShortcutTriggers m_triggers;
    std::unique_ptr<WaylandDataControl> m_dataControl;
    bool m_dataControlTried = false;
    QPointer<PortalGlobalShortcuts> m_shortcuts;
    bool m_offersShortcuts = false;
    std::unique_ptr<QDBusServiceWatcher> m_trayWatcher;
};
