/*
 * Tests the portal screen sampler. The sampler must turn the portal's PickColor answer into one
 * optional colour, explain failures once to the user and once to the log, and leave global
 * shortcuts to the desktop. FakeScreenshotPortal runs on a FakePortalThread and answers PickColor
 * in one of two ways. With an error name set, it sends an immediate error reply. Otherwise it
 * returns a request path and emits that path's Response 20 ms later with the row's code and
 * results. pick() drives a real PortalScreenSampler, gathering its answers and its `failed`
 * explanations, and each test checks what came back.
 */
#include "desktop/globalshortcuts.h"
#include "desktop/portal/portaldesktopservices.h"
#include "desktop/portal/portalscreensampler.h"
#include "platform/shortcutstore.h"
#include "support/fakeportalthread.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Rgb {
    double red = 0, green = 0, blue = 0;
};

// The colour travels as a D-Bus structure of three doubles. The streaming operators below marshal
// it, and initTestCase registers them with qDBusRegisterMetaType.
QDBusArgument &operator<<(QDBusArgument &argument, const Rgb &rgb)
{
    argument.beginStructure();
    argument << rgb.red << rgb.green << rgb.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Rgb &rgb)
{
    argument.beginStructure();
    argument >> rgb.red >> rgb.green >> rgb.blue;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Rgb)

// The desktop portal's Screenshot interface as a desktop answers it: the
// request object at the path the caller's token names sends Response. Given
// an error name, the call itself fails with it, as a portal whose back end
// broke down answers.
class FakeScreenshotPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)

public:
    FakeScreenshotPortal(const QDBusConnection &bus, uint code, const QVariantMap &results,
                         const QString &errorName = {})
        : m_bus(bus), m_code(code), m_results(results), m_errorName(errorName)
    { }
    // Exported through ExportAllProperties as the interface's version property.
    uint version() const { return 2; }

public slots:
    QDBusObjectPath PickColor(const QString &, const QVariantMap &options, const QDBusMessage &message)
    {
        if (!m_errorName.isEmpty()) {
            // A delayed reply stops the returned path from also being sent as the answer, so the
            // caller receives only the error reply.
            message.setDelayedReply(true);
            m_bus.send(message.createErrorReply(m_errorName, QStringLiteral("Backend <b>gone</b>")));
            return {};
        }
        // Built from the caller's unique name and its handle_token, as the caller builds it. For
        // example, sender ":1.42" with token "t" gives
        // /org/freedesktop/portal/desktop/request/1_42/t.
        const QString path = FakePortals::requestPath(message, options);
        // The answer comes later, as the user clicks.
        FakePortals::respondLater(this, m_bus, path, m_code, m_results);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
    uint m_code;
    QVariantMap m_results;
    QString m_errorName;
};

// A desktop portal without the Screenshot interface: it answers only for
// the appearance, as one with no screenshot back end does.
class FakePortalWithoutScreenshot : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version)

public:
    // The object offers no slots, only this property, so a PickColor call to it finds no method.
    uint version() const { return 2; }
};

class TestPortalScreenSampler : public QObject
{
    Q_OBJECT

private slots:
    // Must run before any row marshals an Rgb into the results map.
    void initTestCase() { qDBusRegisterMetaType<Rgb>(); }

    void answers_data();
    void answers();
    void noPortal();
    void failuresAreExplained_data();
    void failuresAreExplained();
    void shortcutsAreLeftToTheDesktop();

private:
    struct Pick {
        QList<std::optional<ColorValue>> answers;
        // What the sampler told the user, before its answer.
        QStringList explanations;
    };
    static Pick pick();
};

TestPortalScreenSampler::Pick TestPortalScreenSampler::pick()
{
    Pick pick;
    PortalScreenSampler sampler;
    // An explanation must come before the answer. A QVERIFY failure here only leaves the lambda
    // but still marks the test failed.
    connect(&sampler, &ScreenSampler::failed, &sampler, [&](const QString &explanation) {
        QVERIFY(pick.answers.isEmpty());
        pick.explanations << explanation;
    });
    sampler.show([&](std::optional<ColorValue> color) { pick.answers << color; });
    // Once one answer is in, a little longer for a second that must not come.
    if (QTest::qWaitFor([&] { return !pick.answers.isEmpty(); }, 5000))
        QTest::qWait(50);
    return pick;
}

void TestPortalScreenSampler::answers_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QVariantMap>("results");
    QTest::addColumn<std::optional<ColorValue>>("expected");
    const QVariant picked = QVariant::fromValue(Rgb{26 / 255.0, 43 / 255.0, 60 / 255.0});
    QTest::newRow("picked") << 0u << QVariantMap{{"color", picked}}
                            << std::optional(ColorValue::clipped(26 / 255.0, 43 / 255.0, 60 / 255.0));
    // Each channel is clamped to 0..1 and alpha is 1, so (1.2, -0.1, 0.5) becomes (1, 0, 0.5, 1).
    QTest::newRow("out of range is clipped") << 0u << QVariantMap{{"color", QVariant::fromValue(Rgb{1.2, -0.1, 0.5})}}
                                             << std::optional(ColorValue{1, 0, 0.5, 1});
    // The response code decides the outcome: code 1 gives no colour even though a colour is
    // present in the results.
    QTest::newRow("cancelled") << 1u << QVariantMap{{"color", picked}} << std::optional<ColorValue>();
    QTest::newRow("failed") << 2u << QVariantMap() << std::optional<ColorValue>();
    QTest::newRow("no colour") << 0u << QVariantMap() << std::optional<ColorValue>();
    // A colour sent as a string rather than the three-double structure yields no colour.
    QTest::newRow("colour of the wrong type")
        << 0u << QVariantMap{{"color", QStringLiteral("#1A2B3C")}} << std::optional<ColorValue>();
}

void TestPortalScreenSampler::answers()
{
    QFETCH(uint, code);
    QFETCH(QVariantMap, results);
    QFETCH(std::optional<ColorValue>, expected);
    FakePortalThread<FakeScreenshotPortal> portal([&](QDBusConnection &bus) {
        auto portal = std::make_unique<FakeScreenshotPortal>(bus, code, results);
        bus.registerObject(FakePortals::path(), portal.get(),
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        return portal;
    });
    PortalDesktopServices services;
    // With the portal present the services report that they can capture. In noPortal, with no
    // thread serving, they report that they cannot.
    QVERIFY(services.canCaptureScreen());
    const auto answers = pick().answers;
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), expected);
}

void TestPortalScreenSampler::noPortal()
{
    PortalDesktopServices services;
    // Even with no portal at all, the sampler still answers exactly once, with no colour.
    QVERIFY(!services.canCaptureScreen());
    const auto answers = pick().answers;
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), std::nullopt);
}

void TestPortalScreenSampler::failuresAreExplained_data()
{
    QTest::addColumn<QString>("portal");
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("cause");
    // Shared by two rows, because a portal without the interface and an UnknownMethod error reply
    // must be explained the same way.
    const QString noInterface = QStringLiteral("The desktop portal offers no Screenshot interface");
    QTest::newRow("no portal") << "none" << 0u << QStringLiteral("No desktop portal (xdg-desktop-portal) runs");
    QTest::newRow("no Screenshot interface") << "without screenshot" << 0u << noInterface;
    QTest::newRow("error reply") << "org.freedesktop.portal.Error.Failed" << 0u
                                 << QStringLiteral("Screenshot interface failed: Backend <b>gone</b>");
    QTest::newRow("unknown method reply") << "org.freedesktop.DBus.Error.UnknownMethod" << 0u << noInterface;
    QTest::newRow("response 2") << "screenshot" << 2u << QStringLiteral("Screenshot interface could not pick a color");
    // The user's own cancel is no failure.
    QTest::newRow("response 1") << "screenshot" << 1u << QString();
}

// A pick the desktop failed says why and what the desktop needs, in one
// explanation before its empty answer, and one line on the failure log.
void TestPortalScreenSampler::failuresAreExplained()
{
    QFETCH(QString, portal);
    QFETCH(uint, code);
    QFETCH(QString, cause);
    // Held as a QThread so that either fake portal type fits. Its destructor quits and joins the
    // thread at the end of the test, after the pick.
    std::unique_ptr<QThread> served;
    if (portal == u"without screenshot") {
        served = std::make_unique<FakePortalThread<FakePortalWithoutScreenshot>>([](QDBusConnection &bus) {
            auto settings = std::make_unique<FakePortalWithoutScreenshot>();
            bus.registerObject(FakePortals::path(), settings.get(), QDBusConnection::ExportAllProperties);
            return settings;
        });
    } else if (portal != u"none") {
        // The row named "screenshot" sends no error and answers through Response. Every other row
        // name is used as the error name.
        const QString errorName = portal == u"screenshot" ? QString() : portal;
        // Capturing locals by reference is sound here because FakePortalThread's constructor waits
        // until `make` has run.
        served = std::make_unique<FakePortalThread<FakeScreenshotPortal>>([&](QDBusConnection &bus) {
            auto screenshot = std::make_unique<FakeScreenshotPortal>(bus, code, QVariantMap(), errorName);
            bus.registerObject(FakePortals::path(), screenshot.get(),
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
            return screenshot;
        });
    }
    LogCapture log;
    const Pick pick = TestPortalScreenSampler::pick();
    QCOMPARE(pick.answers, QList<std::optional<ColorValue>>{std::nullopt});
    if (cause.isEmpty()) {
        QCOMPARE(pick.explanations, QStringList());
        QCOMPARE(log.lines(), QStringList());
        return;
    }
    QCOMPARE(pick.explanations.size(), 1);
    const QString &explanation = pick.explanations.first();
    QVERIFY2(explanation.contains(cause), qPrintable(explanation));
    // The explanation must name each of these portal back ends, as well as the cause.
    for (const char *backEnd : {"xdg-desktop-portal-gnome", "xdg-desktop-portal-kde", "xdg-desktop-portal-wlr", "grim",
                                "slurp", "xdg-desktop-portal-gtk"})
        QVERIFY2(explanation.contains(QLatin1String(backEnd)), backEnd);
    QCOMPARE(log.lines().size(), 1);
    // One log line, which must start with the sampler's class name and the method that failed.
    QVERIFY2(log.lines().first().startsWith(u"PortalScreenSampler: PickColor"), qPrintable(log.lines().first()));
}

void TestPortalScreenSampler::shortcutsAreLeftToTheDesktop()
{
    TempPreferences preferences;
    ShortcutStore store(preferences.store());
    PortalDesktopServices services;
    const auto shortcuts = services.createGlobalShortcuts(store);
    QSignalSpy failed(shortcuts.get(), &GlobalShortcuts::registrationFailed);
    store.setCombination(QStringLiteral("slot1"), KeyCombination::fromDisplayText(QStringLiteral("Ctrl+1")));
    // On this desktop no key is grabbed, so the handler must never run.
    shortcuts->setHandler(QStringLiteral("slot1"), [] { QFAIL("no key is grabbed on this desktop"); });
    // Setting a combination must not report a registration failure.
    QCOMPARE(failed.size(), 0);
}

QTEST_GUILESS_MAIN(TestPortalScreenSampler)
#include "tst_portalscreensampler.moc"
