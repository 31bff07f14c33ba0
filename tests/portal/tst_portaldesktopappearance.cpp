/*
 * Tests PortalDesktopAppearance against a fake Settings portal that runs on its own named
 * session-bus connection in the test's thread. Each test creates the FakePortal before the
 * appearance, so the appearance's first Read finds an owner of the portal name. settle() then runs
 * the event loop until a later Read comes back, which is when the first answer has also been
 * handled. The tests check how each answered value maps to a PreferredColorScheme, that the
 * default holds when no portal answers, and that only SettingChanged for the appearance group's
 * color-scheme key moves the value.
 */
#include "desktop/portal/portaldesktopappearance.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QTest>

// Lets PreferredColorScheme be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(PreferredColorScheme)

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// Wraps the value as a D-Bus variant. In a Read answer this gives a variant inside the variant
// Read returns; in a SettingChanged signal it gives the single variant the signal carries.
QVariant wrapped(const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); }

// The same Read call the appearance makes. settle() sends it over the shared session bus so that
// it queues behind the appearance's own call.
QDBusMessage readColorScheme()
{
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    read << appearanceGroup << colorScheme;
    return read;
}

} // namespace

// The portal's Settings interface holding one value, color-scheme, in the
// variant Read answers: a variant again, or the plain value as ReadOne has it.
// Anything else is not found, as on a portal without it.
class FakeSettingsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakeSettingsPortal(const QVariant &answer) : m_answer(answer) { }

public slots:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        if (group != appearanceGroup || key != colorScheme)
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
        // After sendErrorReply, the caller gets the error and this return value is dropped.
        // Otherwise a QDBusVariant held in m_answer goes out as a variant in a variant, and a
        // plain QVariant goes out as a single variant.
        return QDBusVariant(m_answer);
    }

private:
    QVariant m_answer;
};

// The portal on a connection of its own; the code under test asks without
// waiting, so it can be served from this thread.
class FakePortal
{
public:
    explicit FakePortal(const QVariant &answer) : m_settings(answer)
    {
        // ExportAllSlots exposes Read under the interface named in Q_CLASSINFO, at the path the
        // appearance queries.
        m_bus.registerObject(portalPath, &m_settings, QDBusConnection::ExportAllSlots);
        m_bus.registerService(portalService);
    }
    // Frees the portal name and drops the named connection. Without this, the next test's
    // connectToBus with the same name would get this connection back, and noPortal would still
    // find an owner.
    ~FakePortal()
    {
        m_bus.unregisterService(portalService);
        m_bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(name);
    }

    void settingChanged(const QString &group, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface,
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << wrapped(value);
        m_bus.send(signal);
    }

private:
    static inline const QString name = QStringLiteral("portal");
    // Declared before m_settings, so the connection is set up before the constructor body
    // registers m_settings on it.
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    FakeSettingsPortal m_settings;
};

class TestPortalDesktopAppearance : public QObject
{
    Q_OBJECT

private slots:
    void initialValue_data();
    void initialValue();
    void noPortal();
    void followsChangesOfColorSchemeOnly();

private:
    static void settle();
};

// Answers come in the order asked: once a later question is answered, so is
// the one the appearance asked when it was made.
void TestPortalDesktopAppearance::settle()
{
    QDBusPendingCallWatcher later(QDBusConnection::sessionBus().asyncCall(readColorScheme()));
    QSignalSpy answered(&later, &QDBusPendingCallWatcher::finished);
    // wait() runs the event loop, which lets FakePortal answer and the appearance handle its
    // reply. With no owner of the name, the bus still sends an error reply, so the watcher
    // finishes and noPortal does not time out.
    QVERIFY(answered.wait());
}

void TestPortalDesktopAppearance::initialValue_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<PreferredColorScheme>("expected");

    // Rows give 1 as dark, 2 as light and 0 as no preference. 3, -1 and text fall back to
    // noPreference, while signed and byte forms of 1 and 2 are still read as numbers.
    QTest::newRow("nested variant: dark") << wrapped(1u) << PreferredColorScheme::dark;
    QTest::newRow("nested variant: light") << wrapped(2u) << PreferredColorScheme::light;
    QTest::newRow("nested variant: no preference") << wrapped(0u) << PreferredColorScheme::noPreference;
    QTest::newRow("plain variant: dark") << QVariant(1u) << PreferredColorScheme::dark;
    QTest::newRow("plain variant: light") << QVariant(2u) << PreferredColorScheme::light;
    QTest::newRow("unknown number") << wrapped(3u) << PreferredColorScheme::noPreference;
    QTest::newRow("signed") << wrapped(1) << PreferredColorScheme::dark;
    QTest::newRow("signed, unknown") << wrapped(-1) << PreferredColorScheme::noPreference;
    QTest::newRow("byte") << wrapped(QVariant::fromValue(uchar(2))) << PreferredColorScheme::light;
    QTest::newRow("text") << wrapped(QStringLiteral("prefer-dark")) << PreferredColorScheme::noPreference;
}

void TestPortalDesktopAppearance::initialValue()
{
    QFETCH(QVariant, answer);
    QFETCH(PreferredColorScheme, expected);

    FakePortal portal(answer);
    PortalDesktopAppearance appearance;
    QSignalSpy changed(&appearance, &DesktopAppearance::colorSchemeChanged);
    // The read has been sent but its answer has not been handled yet, so the default shows until
    // settle().
    QCOMPARE(appearance.colorScheme(), PreferredColorScheme::noPreference);
    settle();
    QCOMPARE(appearance.colorScheme(), expected);
    // The signal fires only on a real change. For example, "dark" gives one signal, but "unknown
    // number" leaves noPreference in place and gives none.
    QCOMPARE(changed.size(), expected == PreferredColorScheme::noPreference ? 0 : 1);
}

void TestPortalDesktopAppearance::noPortal()
{
    PortalDesktopAppearance appearance;
    settle();
    QCOMPARE(appearance.colorScheme(), PreferredColorScheme::noPreference);
}

void TestPortalDesktopAppearance::followsChangesOfColorSchemeOnly()
{
    // Starts at light, so the first change to dark is a real change.
    FakePortal portal(wrapped(2u));
    PortalDesktopAppearance appearance;
    settle();
    // Made after settle(), so the initial move to light is not counted.
    QSignalSpy changed(&appearance, &DesktopAppearance::colorSchemeChanged);

    portal.settingChanged(appearanceGroup, colorScheme, 1u);
    QVERIFY(changed.wait());
    QCOMPARE(appearance.colorScheme(), PreferredColorScheme::dark);

    // Signals arrive in the order sent: the last one shows the others were
    // heard and left alone.
    portal.settingChanged(appearanceGroup, QStringLiteral("accent-color"), 2u);
    portal.settingChanged(QStringLiteral("org.gnome.desktop.interface"), colorScheme, 2u);
    portal.settingChanged(appearanceGroup, colorScheme, 1u);
    portal.settingChanged(appearanceGroup, colorScheme, QStringLiteral("light"));
    QVERIFY(changed.wait());
    // One signal for dark, then one for the text value dropping back to noPreference. A signal
    // from 161 or 162 would have pushed the count to 3 or more.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(appearance.colorScheme(), PreferredColorScheme::noPreference);
}

// Uses QCoreApplication, which gives the event loop D-Bus needs without any widgets.
QTEST_GUILESS_MAIN(TestPortalDesktopAppearance)
#include "tst_portaldesktopappearance.moc"
