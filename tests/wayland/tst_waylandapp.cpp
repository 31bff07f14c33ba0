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
    // the click on the background makes it the foreground. Nothing of it is
    // written to standard error.
    void pickThroughThePortalSetsTheForeground()
    {
        const QString background = WaylandSession::background();
        QVERIFY(!background.isEmpty());
        QVERIFY(!storedHistory().contains(background.toUtf8()));
        m_app.readAllStandardError();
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
        // And the app's foreground is that colour: slot 1 copies its hex.
        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot1")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), background.mid(1).toUtf8(), 10000);
        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    // A copy by shortcut while Tintora's window is not in front: the
    // compositor takes a clipboard only from the program with the keyboard,
    // or through data-control, which sway offers. Its confirmation goes to
    // the desktop's notifications: no window of Tintora's appears to take
    // the keyboard from the program in front.
    void copyByShortcutInTheBackReachesTheClipboard()
    {
        // Another workspace takes the keyboard from Tintora's window.
        QVERIFY(runTool(QStringLiteral("swaymsg"), {QStringLiteral("workspace"), QStringLiteral("elsewhere")}));
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow().value(QStringLiteral("focused")).toBool(), 10000);
        QVERIFY(runTool(QStringLiteral("wl-copy"), {QStringLiteral("--clear")}));
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), QByteArray(), 10000);
        QVERIFY(WaylandSession::dismissNotifications());
        m_app.readAllStandardError();

        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot1")}), 0);
        // The foreground is the desktop's background since the pick.
        const QByteArray hex = WaylandSession::background().mid(1).toUtf8();
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), hex, 10000);
        const QStringList copied{QString::fromUtf8(hex) + QStringLiteral(" loaded.")};
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::notifications(), copied, 10000);
        // Served to every paste, until a second copy replaces it, and its
        // bubble with it.
        QCOMPARE(WaylandSession::clipboard(), hex);
        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot2")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WaylandSession::clipboard().startsWith("rgb("), 10000);
        const QStringList second{QString::fromUtf8(WaylandSession::clipboard()) + QStringLiteral(" loaded.")};
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::notifications(), second, 10000);

        QCOMPARE(windowNames(), QStringList{QStringLiteral("Tintora")});
        QVERIFY(!mainWindow().value(QStringLiteral("focused")).toBool());
        // The copies and their confirmations said nothing.
        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
        QVERIFY(runTool(QStringLiteral("swaymsg"), {QStringLiteral("workspace"), QStringLiteral("back_and_forth")}));
    }

    // With Tintora's window in front, the toast shows inside its bottom edge,
    // a popup of it: no window of its own, no bubble, the keyboard stays.
    void copyWithTheWindowInFrontShowsInsideIt()
    {
        QTRY_VERIFY_WITH_TIMEOUT(mainWindow().value(QStringLiteral("focused")).toBool(), 10000);
        QVERIFY(WaylandSession::dismissNotifications());
        const QJsonObject rect = mainWindow().value(QStringLiteral("rect")).toObject();
        const QRect frame(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                          rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
        // The strip where the pill sits, above the window's bottom edge.
        const QRect strip(frame.center().x() - 40, frame.bottom() - 60, 80, 50);
        const QImage before = WaylandSession::screenshot(strip);
        QVERIFY(!before.isNull());

        QCOMPARE(run({QStringLiteral("--action"), QStringLiteral("slot1")}), 0);
        const QByteArray hex = WaylandSession::background().mid(1).toUtf8();
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), hex, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(darkerPixels(before, WaylandSession::screenshot(strip)) > 500, 10000);
        QCOMPARE(windowNames(), QStringList{QStringLiteral("Tintora")});
        QVERIFY(mainWindow().value(QStringLiteral("focused")).toBool());
        QCOMPARE(WaylandSession::notifications(), QStringList());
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

    // How many pixels of `after` are clearly darker than in `before`: the
    // toast's dark pill over the window.
    static int darkerPixels(const QImage &before, const QImage &after)
    {
        if (after.size() != before.size())
            return 0;
        int darker = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x)
                darker += qGray(after.pixel(x, y)) + 24 < qGray(before.pixel(x, y));
        }
        return darker;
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
