#include "waylandsession.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// The app's windows, by its desktop name: it runs under a bus launcher of
// its own, whose process id the test has.
QList<QJsonObject> appWindows()
{
    return WaylandSession::windowsWhere([](const QJsonObject &node) {
        return node.value(QStringLiteral("app_id")).toString() == u"app.tintora.Tintora";
    });
}

void stopGroup(QProcess &launcher)
{
    if (launcher.state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(launcher.processId()), SIGTERM);
    if (!launcher.waitForFinished(5000))
        ::kill(-pid_t(launcher.processId()), SIGKILL);
    launcher.waitForFinished(5000);
}

} // namespace

// A pick on a desktop whose portal cannot pick: the real app in the
// compositor opens a message saying why, and writes one line naming the cause
// to standard error, where before the user saw nothing. Each case runs the
// app on a session bus of its own, which starts nothing by itself.
class TestWaylandPickFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
    }

    void failedPickSaysWhy_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QByteArray>("cause");

        QTest::newRow("no portal") << QString() << QByteArray("org.freedesktop.portal.Desktop was not provided");
        // sway's back end is named but does not run: the portal offers
        // Screenshot all the same, and ends the pick with its "other" response.
        QTest::newRow("back end not running")
            << QStringLiteral("/usr/libexec/xdg-desktop-portal") << QByteArray("ended with response 2");
    }

    void failedPickSaysWhy()
    {
        QFETCH(QString, portal);
        QFETCH(QByteArray, cause);

        // The case before is gone from the compositor.
        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 0, 15000);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = WaylandSession::appEnvironment(home.path());
        // Past the onboarding sheet, which would also say what picking needs.
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Tintora"))));
        QFile preferences(home.filePath(QStringLiteral("Tintora/Tintora.conf")));
        QVERIFY(preferences.open(QIODevice::WriteOnly));
        preferences.write("[General]\nHasSeenTutorial=true\n");
        preferences.close();

        QProcess app;
        app.setProcessEnvironment(environment);
        // In a process group of its own: the bus launcher does not pass a
        // stop on to the app, so the whole group is stopped.
        app.setChildProcessModifier([] { setpgid(0, 0); });
        // The portal (when the case has one) up on the app's bus before the
        // app starts, its own lines kept apart from the app's.
        app.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--config-file=" TINTORA_BUS_CONFIG), QStringLiteral("--"),
                   QStringLiteral(TINTORA_PORTAL_THEN), portal, QStringLiteral(TINTORA_APP)});
        QVERIFY(app.waitForStarted());
        auto stop = qScopeGuard([&app] { stopGroup(app); });
        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 1, 15000);

        // What the start said of the portal is not the pick's.
        QTest::qWait(500);
        app.readAllStandardError();
        QProcess action;
        action.setProcessEnvironment(environment);
        action.start(QStringLiteral(TINTORA_APP), {QStringLiteral("--action"), QStringLiteral("foregroundColor")});
        QVERIFY(action.waitForFinished(15000));
        QCOMPARE(action.exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 2, 15000);
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += app.readAllStandardError()).contains('\n'), 10000);
        QTest::qWait(300);
        errors += app.readAllStandardError();
        QVERIFY2(errors.count('\n') == 1, errors.constData());
        QVERIFY2(errors.contains(cause), errors.constData());

        stop.dismiss();
        stopGroup(app);
        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 0, 15000);
    }
};

QTEST_GUILESS_MAIN(TestWaylandPickFailure)
#include "tst_waylandpickfailure.moc"
