/*
 * Checks that the shared Wayland test session works before any app test relies on it. One raster
 * window of this process is shown once in initTestCase and kept for the whole run. Keys from wtype
 * and clicks from the virtual pointer are checked against what that window records. The clipboard
 * is checked through wl-copy, and the tray host and portal services through the session bus. The
 * key and click cases depend on the window being shown, active and listed by the compositor first.
 */
#include "waylandsession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRasterWindow>

namespace {

// A window of this process that counts what reaches it.
class InputWindow : public QRasterWindow
{
public:
    // Text of every key press, appended in order; compared whole, so any stray key fails the key
    // case.
    QString typed;
    QList<QPoint> clicks;

protected:
    void keyPressEvent(QKeyEvent *event) override { typed += event->text(); }
    // Window-local positions, so the click case can compare against the offset it aimed at.
    void mousePressEvent(QMouseEvent *event) override { clicks << event->position().toPoint(); }
};

} // namespace

// The session run-under-wayland.sh gives every Wayland test: Qt on Wayland,
// keys from wtype and clicks from the virtual pointer reaching a window where
// they were aimed, the clipboard, the tray host and the portal.
class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        m_window.resize(400, 300);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        // Exposure alone is not enough: the click case reads this window from the compositor's
        // list and takes its first entry, so it must be listed before that case runs.
        QTRY_VERIFY_WITH_TIMEOUT(!WaylandSession::windowsOf(QCoreApplication::applicationPid()).isEmpty(), 10000);
    }

    void keysReachTheFocusedWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_window.isActive(), 10000);
        QVERIFY(runTool(QStringLiteral("wtype"), {QStringLiteral("tintora")}));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.typed, QStringLiteral("tintora"), 10000);
    }

    void clicksLandWhereAimed()
    {
        // Where sway shows the window's contents on the output.
        const QJsonObject window = WaylandSession::windowsOf(QCoreApplication::applicationPid()).constFirst();
        const QJsonObject rect = window.value(QStringLiteral("rect")).toObject();
        const QJsonObject content = window.value(QStringLiteral("window_rect")).toObject();
        // rect is the container on the output and window_rect the content inside it, so the two
        // add up. Example: rect x 500 and window_rect x 2 give origin x 502, and the click at 532
        // should arrive as 30.
        const QPoint origin(rect.value(QStringLiteral("x")).toInt() + content.value(QStringLiteral("x")).toInt(),
                            rect.value(QStringLiteral("y")).toInt() + content.value(QStringLiteral("y")).toInt());
        QVERIFY(WaylandSession::clickAt(origin + QPoint(30, 40)));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.clicks, QList<QPoint>{QPoint(30, 40)}, 10000);
    }

    void clipboardCarriesText()
    {
        QVERIFY(runTool(QStringLiteral("wl-copy"), {QStringLiteral("#1A2B3C")}));
        QTRY_COMPARE_WITH_TIMEOUT(WaylandSession::clipboard(), QByteArray("#1A2B3C"), 10000);
    }

    void trayHostAndPortalAreOnTheBus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("tray host") << "org.kde.StatusNotifierWatcher";
        QTest::newRow("portal") << "org.freedesktop.portal.Desktop";
        QTest::newRow("wlr back end") << "org.freedesktop.impl.portal.desktop.wlr";
        QTest::newRow("gtk back end") << "org.freedesktop.impl.portal.desktop.gtk";
    }

    void trayHostAndPortalAreOnTheBus()
    {
        QFETCH(QString, name);
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value());
    }

private:
    InputWindow m_window;
};

QTEST_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
