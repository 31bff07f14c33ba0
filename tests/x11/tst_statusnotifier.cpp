#include "app/themecontroller.h"
#include "app/trayiconcontroller.h"
#include "desktop/portal/portaldesktopservices.h"
#include "picking/colorpickerlogic.h"
#include "settings/settingsmanager.h"
#include "support/fakedesktop.h"
#include "support/fakeportalthread.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMutex>
#include <QSystemTrayIcon>
#include <QTest>

// A panel's StatusNotifierWatcher with a host, as a panel that starts late
// brings it up: it records the icons that register with it.
class FakeWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit FakeWatcher(QDBusConnection &bus)
    {
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this, QDBusConnection::ExportAllContents);
        bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_items;
    }

public slots:
    void RegisterStatusNotifierItem(const QString &item)
    {
        const QMutexLocker lock(&m_mutex);
        m_items << item;
    }
    void RegisterStatusNotifierHost(const QString &) { }

signals:
    void StatusNotifierItemRegistered(const QString &item);
    void StatusNotifierItemUnregistered(const QString &item);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

// The tray icon through D-Bus, as a Wayland session has it, on a private bus.
class TestStatusNotifier : public QObject
{
    Q_OBJECT

private slots:
    // A panel started after Tintora still gets the icon: it is made once
    // the panel's watcher appears (Qt decides at its first icon whether icons
    // go through D-Bus, and never again), and registers there. Until then
    // no tray shows it, so closing the window would end Tintora.
    void panelStartedLaterGetsTheIcon()
    {
        TempPreferences preferences;
        SettingsManager settings{preferences.store()};
        ColorPickerLogic logic;
        logic.setSettings(&settings);
        ThemeController theme(settings, std::make_unique<FakeDesktopAppearance>());
        PortalDesktopServices desktop;
        TrayIconController tray(settings, logic, desktop, theme);
        QVERIFY(!desktop.showsTrayIcon());
        QVERIFY(!tray.trayIcon());

        FakePortalThread<FakeWatcher> panel([](QDBusConnection &bus) { return std::make_unique<FakeWatcher>(bus); });
        QTRY_VERIFY(tray.trayIcon());
        QVERIFY(desktop.showsTrayIcon());
        QTRY_VERIFY(!panel.portal()->items().isEmpty());
        QVERIFY(tray.trayIcon()->isVisible());
    }
};

QTEST_MAIN(TestStatusNotifier)
#include "tst_statusnotifier.moc"
