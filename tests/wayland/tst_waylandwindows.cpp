#include "waylandsession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString app() { return QStringLiteral(TINTORA_APP); }

// A point of the desktop's background, away from the floating windows.
constexpr QPoint backgroundPoint(100, 100);

// Where a window's content lies on the screen.
QRect contentRect(const QJsonObject &window)
{
    const QJsonObject outer = window.value(QStringLiteral("rect")).toObject();
    const QJsonObject inner = window.value(QStringLiteral("window_rect")).toObject();
    return {outer.value(QStringLiteral("x")).toInt() + inner.value(QStringLiteral("x")).toInt(),
            outer.value(QStringLiteral("y")).toInt() + inner.value(QStringLiteral("y")).toInt(),
            inner.value(QStringLiteral("width")).toInt(), inner.value(QStringLiteral("height")).toInt()};
}

} // namespace

// The real `tintora` in a Wayland session (headless sway): the windows the
// compositor places and stacks. Nothing asks for what it would refuse (each
// refusal is a warning line from Qt's Wayland plugin), the tray panel closes
// when the user goes elsewhere, and the floating palette floats at its size.
class TestWaylandWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
        QVERIFY(m_home.isValid());
        m_app.setProcessEnvironment(WaylandSession::appEnvironment(m_home.path()));
        m_app.start(app(), {});
        QVERIFY(m_app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Tintora")).isEmpty(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!trayItem().isEmpty(), 15000);
    }

    // The pointer wandering over the window, and the tray panel opened from
    // the tray and left for the desktop: no line on standard error (each
    // opacity change and each pointer grab asked for used to print one).
    void hoverAndTrayPanelSayNothing()
    {
        const QRect main = contentRect(window(QStringLiteral("Tintora")));
        for (int step = 0; step < 20; ++step) {
            const QPoint at(main.left() + 10 + step * (main.width() - 20) / 20, main.top() + 10 + step * 30);
            QVERIFY(runTool(qEnvironmentVariable("TINTORA_VIRTUAL_POINTER"),
                            {QStringLiteral("move"), QString::number(at.x()), QString::number(at.y())}));
        }

        QDBusInterface item(trayItem(), QStringLiteral("/StatusNotifierItem"),
                            QStringLiteral("org.kde.StatusNotifierItem"), QDBusConnection::sessionBus());
        QCOMPARE(item.call(QStringLiteral("Activate"), 0, 0).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Tintora")).size(), 2, 10000);
        // It floats at its size, with the keyboard, which it loses to a click
        // on the desktop, and closes.
        const auto focusedWidth = [this] {
            for (const QJsonObject &shown : windows(QStringLiteral("Tintora"))) {
                if (shown.value(QStringLiteral("focused")).toBool())
                    return contentRect(shown).width();
            }
            return 0;
        };
        // The panel, 250 wide; the main window is 340.
        QTRY_COMPARE_WITH_TIMEOUT(focusedWidth(), 250, 10000);
        for (const QJsonObject &shown : windows(QStringLiteral("Tintora")))
            QCOMPARE(shown.value(QStringLiteral("type")).toString(), QStringLiteral("floating_con"));
        QVERIFY(WaylandSession::clickAt(backgroundPoint));
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Tintora")).size(), 1, 10000);

        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    // Opened from the header, the floating palette floats at its own size
    // (a tiling compositor would otherwise tile it, full screen), and the
    // pointer passing over it prints nothing. sway gives every new window the
    // keyboard, and no protocol lets a window decline it: the rule the README
    // gives keeps it with the window the user was in.
    void floatingPaletteFloatsAtItsSize()
    {
        QVERIFY(runTool(QStringLiteral("swaymsg"),
                        {QStringLiteral("no_focus [app_id=\"app.tintora.Tintora\" title=\"Floating Palette\"]")}));
        QVERIFY(runTool(QStringLiteral("swaymsg"), {QStringLiteral("[title=\"^Tintora$\"] focus")}));
        QTRY_VERIFY_WITH_TIMEOUT(window(QStringLiteral("Tintora")).value(QStringLiteral("focused")).toBool(), 10000);
        const QRect main = contentRect(window(QStringLiteral("Tintora")));
        // The header's floating palette button: left of the settings button
        // at the right end of the header's first row.
        QVERIFY(WaylandSession::clickAt(QPoint(main.right() - 53, main.top() + 26)));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Floating Palette")).isEmpty(), 10000);
        const QJsonObject palette = window(QStringLiteral("Floating Palette"));
        QCOMPARE(palette.value(QStringLiteral("type")).toString(), QStringLiteral("floating_con"));
        const QRect shown = contentRect(palette);
        QVERIFY(shown.width() >= 330 && shown.width() < 500);
        QVERIFY(shown.height() >= 130 && shown.height() < 300);
        QVERIFY(!palette.value(QStringLiteral("focused")).toBool());
        QVERIFY(window(QStringLiteral("Tintora")).value(QStringLiteral("focused")).toBool());

        // The pointer coming and going: no fade asked for (each step of one
        // printed a line).
        for (const QPoint at : {shown.center(), backgroundPoint, shown.center(), backgroundPoint}) {
            QVERIFY(runTool(qEnvironmentVariable("TINTORA_VIRTUAL_POINTER"),
                            {QStringLiteral("move"), QString::number(at.x()), QString::number(at.y())}));
            QTest::qWait(300);
        }

        const QByteArray errors = m_app.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    void cleanupTestCase() { WaylandSession::stopApp(m_app); }

private:
    QList<QJsonObject> windows(const QString &name) const
    {
        QList<QJsonObject> named;
        for (const QJsonObject &window : WaylandSession::windowsOf(m_app.processId())) {
            if (window.value(QStringLiteral("name")).toString() == name)
                named << window;
        }
        return named;
    }
    QJsonObject window(const QString &name) const
    {
        const QList<QJsonObject> named = windows(name);
        return named.isEmpty() ? QJsonObject() : named.first();
    }
    // The bus name of the tray item this app registered with the tray host.
    QString trayItem() const
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                               QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.kde.StatusNotifierWatcher"), bus);
        for (const QString &item : watcher.property("RegisteredStatusNotifierItems").toStringList()) {
            const QString service = item.section(u'/', 0, 0);
            if (bus.interface()->servicePid(service).value() == m_app.processId())
                return service;
        }
        return {};
    }

    QTemporaryDir m_home;
    QProcess m_app;
};

QTEST_GUILESS_MAIN(TestWaylandWindows)
#include "tst_waylandwindows.moc"
