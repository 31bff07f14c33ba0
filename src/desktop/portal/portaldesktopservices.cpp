#include "portaldesktopservices.h"

#include "desktop/wayland/waylanddatacontrol.h"
#include "portalglobalshortcuts.h"
#include "portalnames.h"
#include "portalscreensampler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>

namespace {

// Where tray icons register, on the session bus, while a panel shows them.
const QString trayWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// The capture check runs once a second while the onboarding is shown: a
// portal that hangs must not hold the interface for long.
constexpr int answerTimeoutMs = 500;

bool portalOffers(const QString &interface)
{
    return QDBusConnection::sessionBus()
               .call(PortalNames::versionQuery(interface), QDBus::Block, answerTimeoutMs)
               .type()
        == QDBusMessage::ReplyMessage;
}

} // namespace

PortalDesktopServices::PortalDesktopServices() = default;

PortalDesktopServices::~PortalDesktopServices() = default;

WaylandDataControl *PortalDesktopServices::dataControl()
{
    if (!std::exchange(m_dataControlTried, true))
        m_dataControl = std::make_unique<WaylandDataControl>();
    return m_dataControl && m_dataControl->isAvailable() ? m_dataControl.get() : nullptr;
}

bool PortalDesktopServices::copiesWithoutFocus() { return dataControl(); }

bool PortalDesktopServices::setClipboardTextFromShortcut(const QString &text)
{
    if (WaylandDataControl *control = dataControl())
        return control->setText(text);
    // Without data-control the compositor takes the toolkit's clipboard only
    // with the keyboard (and the serial of an input event it sent).
    if (!QGuiApplication::focusWindow())
        return false;
    setClipboardText(text);
    return true;
}

bool PortalDesktopServices::canCaptureScreen() const { return portalOffers(PortalNames::screenshot()); }

std::unique_ptr<ScreenSampler> PortalDesktopServices::createSampler()
{
    return std::make_unique<PortalScreenSampler>();
}

const DesktopShortcutTriggers *PortalDesktopServices::desktopShortcutTriggers()
{
    // Refused, the keys are left to the desktop's keyboard settings again.
    if (m_shortcuts && m_shortcuts->isRefused())
        return nullptr;
    // Each view that shows keys asks once; an interface the portal offers
    // stays offered, so only a "no" is asked again.
    m_offersShortcuts = m_offersShortcuts || portalOffers(PortalNames::globalShortcuts());
    return m_offersShortcuts ? &m_triggers : nullptr;
}

std::unique_ptr<GlobalShortcuts> PortalDesktopServices::createGlobalShortcuts(ShortcutStore &store)
{
    auto shortcuts = std::make_unique<PortalGlobalShortcuts>(store, m_triggers);
    m_shortcuts = shortcuts.get();
    return shortcuts;
}

bool PortalDesktopServices::showsTrayIcon() const
{
    // Asked of the bus, not of Qt: Qt decides once, at its first tray icon or
    // question, whether icons go through D-Bus, and never asks again.
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(trayWatcher).value();
}

void PortalDesktopServices::whenTrayCanShowIcon(QObject *context, std::function<void()> ready)
{
    if (showsTrayIcon())
        return ready();
    // A panel started after Tintora. (One that restarts, Qt's icon finds
    // again by itself.)
    m_trayWatcher = std::make_unique<QDBusServiceWatcher>(trayWatcher, QDBusConnection::sessionBus(),
                                                          QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(m_trayWatcher.get(), &QDBusServiceWatcher::serviceRegistered, context,
                     [this, ready = std::move(ready)] {
                         m_trayWatcher.release()->deleteLater();
                         ready();
                     });
}

void PortalDesktopServices::bringForward(QWidget *window, const QByteArray &launchToken)
{
    // Qt's Wayland shell hands the next activation this token (and then
    // forgets it): without one the compositor only marks the window as
    // wanting attention.
    if (!launchToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", launchToken);
    DesktopServices::bringForward(window, {});
}
