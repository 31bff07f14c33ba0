/*
 * Checks that the app registers its desktop entry name with the portal's host registry before it
 * sends any other portal call. A fake portal is served from its own thread and exports a Settings
 * adaptor, plus a Registry adaptor when `hasRegistry` is set. Both adaptors append each call to
 * one shared PortalCalls list. The test builds the appearance through createDesktopServices and
 * waits until the scheme reads dark, which means the Read answer has arrived. It then compares the
 * recorded calls, in order, with the expected list.
 */
#include "desktop/desktopappearance.h"
#include "desktop/desktopservices.h"
#include "support/fakeportalthread.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMutex>
#include <QTest>

// What the fake portal was asked, in order: "Register ID" and "Read".
class PortalCalls
{
public:
    void add(const QString &call)
    {
        // add runs on the fake portal's thread while all is read from the test's thread, so both
        // take the lock.
        const QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    QStringList all() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
};

class FakeRegistry : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.host.portal.Registry")

public:
    FakeRegistry(QObject *portal, PortalCalls &calls) : QDBusAbstractAdaptor(portal), m_calls(calls) { }

public slots:
    void Register(const QString &applicationId, const QVariantMap &)
    {
        m_calls.add(QStringLiteral("Register ") + applicationId);
    }

private:
    PortalCalls &m_calls;
};

class FakeSettings : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    FakeSettings(QObject *portal, PortalCalls &calls) : QDBusAbstractAdaptor(portal), m_calls(calls) { }

public slots:
    QDBusVariant Read(const QString &, const QString &)
    {
        m_calls.add(QStringLiteral("Read"));
        // The value 1 goes inside a second variant, and the test expects it to be read as the dark
        // scheme.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1))));
    }

private:
    PortalCalls &m_calls;
};

// The portal object, with the registry when this portal is new enough.
class FakePortal : public QObject
{
public:
    FakePortal(QDBusConnection &bus, PortalCalls &calls, bool hasRegistry)
    {
        if (hasRegistry)
            new FakeRegistry(this, calls);
        new FakeSettings(this, calls);
        // ExportAdaptors exports only the adaptors, so when `hasRegistry` is false a Register call
        // finds no such interface and gets an error reply.
        bus.registerObject(FakePortals::path(), this, QDBusConnection::ExportAdaptors);
    }
};

// The app names itself to the portal by its desktop entry before it asks the
// portal anything, as the portal takes the name only then.
class TestPortalHostRegistry : public QObject
{
    Q_OBJECT

private slots:
    void registersBeforeAnyOtherCall_data()
    {
        QTest::addColumn<QString>("desktopFileName");
        QTest::addColumn<bool>("hasRegistry");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("the app") << "app.tintora.Tintora" << true
                                 << QStringList{"Register app.tintora.Tintora", "Read"};
        // The registry's error answer is not waited for: the rest goes on.
        QTest::newRow("a portal without the registry") << "app.tintora.Tintora" << false << QStringList{"Read"};
        // With an empty desktop entry name there is nothing to register, so only Read is expected.
        QTest::newRow("no desktop entry name") << "" << true << QStringList{"Read"};
    }

    void registersBeforeAnyOtherCall()
    {
        QFETCH(QString, desktopFileName);
        QFETCH(bool, hasRegistry);
        QFETCH(QStringList, calls);
        PortalCalls asked;
        // The portal must be serving before the services are created, because they call it at
        // once.
        FakePortalThread<FakePortal> portal(
            [&](QDBusConnection &bus) { return std::make_unique<FakePortal>(bus, asked, hasRegistry); });
        // Set before createDesktopServices, since this name is what Register sends.
        QGuiApplication::setDesktopFileName(desktopFileName);

        const std::unique_ptr<DesktopServices> services = createDesktopServices();
        const std::unique_ptr<DesktopAppearance> appearance = services->createAppearance();
        // Retries until the Read answer has turned into the dark scheme, so every call has been
        // recorded before the list is checked.
        QTRY_COMPARE(appearance->colorScheme(), PreferredColorScheme::dark);
        QCOMPARE(asked.all(), calls);
    }
};

QTEST_MAIN(TestPortalHostRegistry)
#include "tst_portalhostregistry.moc"
