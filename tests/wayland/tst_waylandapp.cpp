#include "trayquit.h"
#include "waylandsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString app() { return QStringLiteral(TINTORA_APP); }

// A point of the desktop's background: below the bar, away from the floating
// windows in the middle and the toasts at the bottom.
constexpr QPoint backgroundPoint(100, 100);

} // namespace

// The real `tintora` in a Wayland session (headless sway, the real portals):
// a native start, a pick through the portal's PickColor, and Quit from the
// tray.
class TestWaylandApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
        QVERIFY(m_home.isValid());
        m_environment = WaylandSession::appEnvironment(m_home.path());
        m_app.setProcessEnvironment(m_environment);
        m_app.start(app(), {});
        QVERIFY(m_app.waitForStarted());
    }

    // On Qt's Wayland platform: the compositor has the window as an
    // xdg-shell client's (Xwayland is off), and the start says nothing on
    // standard error.
    void startsNativelyAndQuietly()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().isEmpty(), 15000);
        const QJsonObject window = mainWindow();
        QCOMPARE(window.value(QStringLiteral("shell")).toString(), QStringLiteral("xdg_shell"));
        QCOMPARE(window.value(QStringLiteral("app_id")).toString(), QStringLiteral("app.tintora.Tintora"));
        QVERIFY(window.value(QStringLiteral("visible")).toBool());
        // The start is over once the tray item is there too.
        QTRY_VERIFY_WITH_TIMEOUT(trayItemRegistered(), 15000);
        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    // sway draws the window frames, so Qt neither draws its own nor loads its
    // EGL client integration to learn whether it could (Mesa with LLVM: some
    // 50 MB resident for a program that draws in software).
    void framedByTheCompositorWithoutEgl()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().isEmpty(), 15000);
        QVERIFY(mainWindow().value(QStringLiteral("border")).toString() != u"csd");
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_app.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Qt's own libraries link the EGL dispatcher; the driver behind it is
        // what weighs.
        QVERIFY2(!mapped.contains("libEGL_mesa") && !mapped.contains("_dri.so"), "an EGL driver is loaded");
    }

    // `tintora --action foregroundColor` asks the portal's PickColor; the
    // portal lets the user point with slurp and reads the pixel with grim;
    // the click on the background makes it the foreground.
    void pickThroughThePortalSetsTheForeground()
    {
        const QString background = WaylandSession::background();
        QVERIFY(!background.isEmpty());
        QVERIFY(!storedHistory().contains(background.toUtf8()));
        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("foregroundColor")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WaylandSession::processRuns("slurp"), 15000);
        // slurp takes the click once its surface is up and has the pointer;
        // one that came earlier reached the background and did nothing.
        QVERIFY(QTest::qWaitFor(
            [] {
                if (!WaylandSession::processRuns("slurp"))
                    return true;
                WaylandSession::clickAt(backgroundPoint);
                return false;
            },
            15000));
        QTRY_VERIFY_WITH_TIMEOUT(storedHistory().contains('"' + background.toUtf8() + '"'), 10000);
        // And the app's foreground is that colour: slot 1 copies its hex and
        // its toast says which.
        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot1")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(windowNames().contains(background.mid(1) + QStringLiteral(" loaded.")), 10000);
    }

    // A copy by shortcut while Tintora's window is not in front: the
    // compositor takes a clipboard only from the program with the keyboard,
    // or through data-control, which sway offers.
    void copyByShortcutInTheBackReachesTheClipboard()
    {
        // Another workspace takes the keyboard from Tintora's window.
        QVERIFY(runTool(QStringLiteral("swaymsg"), {QStringLiteral("workspace"), QStringLiteral("elsewhere")}));
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().value(QStringLiteral("focused")).toBool(), 10000);
        QVERIFY(runTool(QStringLiteral("wl-copy"), {QStringLiteral("--clear")}));
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), QByteArray(), 10000);
        m_app.readAllStandardError();

        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot1")}), 0);
        // The foreground is the desktop's background since the pick.
        const QByteArray hex = WaylandSession::background().mid(1).toUtf8();
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), hex, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(windowNames().contains(QString::fromUtf8(hex) + QStringLiteral(" loaded.")), 10000);
        // Served to every paste, until a second copy replaces it.
        QCOMPARE(WaylandSession::clipboard(), hex);
        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot2")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WaylandSession::clipboard().startsWith("rgb("), 10000);
        // The copies and their toasts said nothing.
        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
        QVERIFY(runTool(QStringLiteral("swaymsg"), {QStringLiteral("workspace"), QStringLiteral("back_and_forth")}));
    }

    void quitFromTheTrayEndsTheApp()
    {
        QVERIFY(clickTrayMenuEntry(m_app.processId(), QStringLiteral("Quit")));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.state(), QProcess::NotRunning, 15000);
        QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_app.exitCode(), 0);
    }

    void cleanupTestCase() { WaylandSession::stopApp(m_app); }

private:
    QString configFile() const { return m_home.path() + QStringLiteral("/Tintora/Tintora.conf"); }

    QByteArray storedHistory() const
    {
        QSettings stored(configFile(), QSettings::IniFormat);
        return stored.value(QStringLiteral("ColorHistory")).toByteArray();
    }

    QStringList windowNames() const
    {
        QStringList names;
        for (const QJsonObject &window : WaylandSession::windowsOf(m_app.processId()))
            names << window.value(QStringLiteral("name")).toString();
        return names;
    }

    QJsonObject mainWindow() const
    {
        for (const QJsonObject &window : WaylandSession::windowsOf(m_app.processId())) {
            if (window.value(QStringLiteral("name")).toString() == QStringLiteral("Tintora"))
                return window;
        }
        return {};
    }

    bool trayItemRegistered() const
    {
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                               QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus());
        return !watcher.property("RegisteredStatusNotifierItems").toStringList().isEmpty();
    }

    int run(const QStringList &arguments)
    {
        QProcess second;
        second.setProcessEnvironment(m_environment);
        second.start(app(), arguments);
        if (!QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 10000))
            return -1;
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_app;
};

QTEST_GUILESS_MAIN(TestWaylandApp)
#include "tst_waylandapp.moc"
