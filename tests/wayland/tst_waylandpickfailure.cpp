#include "waylandsession.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The app's windows, by its desktop name: it runs under a bus launcher of
// its own, whose process id the test has.
QList<QJsonObject> appWindows()
{
    return WaylandSession::windowsWhere([](const QJsonObject &node) {
        return node.value(QStringLiteral("app_id")).toString() == u"app.tintora.Tintora";
    });
}

} // namespace

// A pick on a desktop whose session bus has no portal at all: the real app
// in the compositor opens a message saying why, and writes one line to
// standard error, where before the user saw nothing.
class TestWaylandPickFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
        QVERIFY(m_home.isValid());
        m_app.setProcessEnvironment(WaylandSession::appEnvironment(m_home.path()));
        // Past the onboarding sheet, which would also say what picking needs.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Tintora"))));
        QFile preferences(m_home.filePath(QStringLiteral("Tintora/Tintora.conf")));
        QVERIFY(preferences.open(QIODevice::WriteOnly));
        preferences.write("[General]\nHasSeenTutorial=true\n");
        preferences.close();
        // A bus of its own, which starts nothing: no portal answers there.
        m_app.start(
            QStringLiteral("dbus-run-session"),
            {QStringLiteral("--config-file=" TINTORA_BUS_CONFIG), QStringLiteral("--"), QStringLiteral(TINTORA_APP)});
        QVERIFY(m_app.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 1, 15000);
    }

    void failedPickSaysWhy()
    {
        // What the start said of the missing portal is not the pick's.
        QTest::qWait(500);
        m_app.readAllStandardError();
        QProcess action;
        action.start(QStringLiteral(TINTORA_APP), {QStringLiteral("--action"), QStringLiteral("foregroundColor")});
        QVERIFY(action.waitForFinished(15000));
        QCOMPARE(action.exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(appWindows().size(), 2, 15000);
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += m_app.readAllStandardError()).contains('\n'), 10000);
        QTest::qWait(300);
        errors += m_app.readAllStandardError();
        QVERIFY2(errors.count('\n') == 1, errors.constData());
    }

    void cleanupTestCase() { WaylandSession::stopApp(m_app); }

private:
    QTemporaryDir m_home;
    QProcess m_app;
};

QTEST_GUILESS_MAIN(TestWaylandPickFailure)
#include "tst_waylandpickfailure.moc"
