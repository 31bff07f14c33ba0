#include "backendhttp.h"
#include "localbackend.h"
#include "rawhttpconnection.h"

#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QString password = "concurrent-pass";
// A safety net against a hung server, not a measurement.
constexpr int safetyNetMs = 60000;

// A connection of the test's own to the cluster, holding auth.refresh_tokens against writes: every
// sign-in and sign-up then waits inside the database, its password already hashed, until released.
class HeldSessions
{
public:
    explicit HeldSessions(const LocalBackend &backend) : db(QSqlDatabase::addDatabase("QPSQL", "held-sessions"))
    {
        db.setHostName(backend.databaseSocketFolder());
        db.setPort(backend.databasePort());
        db.setDatabaseName("tintora");
        db.setUserName("postgres");
    }
    ~HeldSessions()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("held-sessions");
    }

    bool hold()
    {
        QSqlQuery query(db);
        holding = (db.isOpen() || db.open()) && db.transaction();
        return holding && query.exec("lock table auth.refresh_tokens in share mode");
    }
    void release()
    {
        if (std::exchange(holding, false))
            db.rollback();
    }
    // Requests waiting for the lock inside the database.
    int waiting() const
    {
        return count("select count(*) from pg_locks where not granted "
                     "and relation = 'auth.refresh_tokens'::regclass");
    }
    int sessions() const { return count("select count(*) from auth.refresh_tokens"); }

private:
    int count(const QString &sql) const
    {
        QSqlQuery query(db);
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    QSqlDatabase db;
    bool holding = false;
};

} // namespace

// Requests that hash a password are answered from a worker pool: while they are in flight the
// server goes on answering everything else, each connection's answers still in request order, and
// a client that hangs up before its answer costs nothing but that answer.
class TestConcurrentRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void selectAnswersWhileSignInsWait_data();
    void selectAnswersWhileSignInsWait();
    void pipelinedAnswersKeepTheirOrder();
    void aClientGoneBeforeItsAnswer();

private:
    QByteArray credentials(const QString &email) const { return json({{"email", email}, {"password", password}}); }

    LocalBackend backend;
    std::unique_ptr<BackendHttp> http;
    std::unique_ptr<HeldSessions> held;
    QByteArray accessToken;
};

void TestConcurrentRequests::initTestCase()
{
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    http = std::make_unique<BackendHttp>(backend);
    held = std::make_unique<HeldSessions>(backend);
    accessToken = http->signUp("alice@example.com", password).object().value("access_token").toString().toUtf8();
    QVERIFY(!accessToken.isEmpty());
}

void TestConcurrentRequests::cleanup() { held->release(); }

void TestConcurrentRequests::selectAnswersWhileSignInsWait_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("newAccounts");

    QTest::newRow("password grant") << "/auth/v1/token?grant_type=password" << false;
    QTest::newRow("login-session") << "/functions/v1/login-session" << false;
    QTest::newRow("sign-up") << "/auth/v1/signup" << true;
}

void TestConcurrentRequests::selectAnswersWhileSignInsWait()
{
    QFETCH(QString, target);
    QFETCH(bool, newAccounts);

    QVERIFY(held->hold());
    QList<QNetworkReply *> signIns;
    for (int i = 0; i < 3; ++i) {
        const QString email = newAccounts ? QString("%1-%2@example.com").arg(QTest::currentDataTag()).arg(i)
                                          : QString("alice@example.com");
        signIns << http->start("POST", target, credentials(email), http->standardHeaders());
    }
    QTRY_VERIFY_WITH_TIMEOUT(held->waiting() > 0, safetyNetMs);

    const HttpReply select = http->get("/rest/v1/user_settings?select=id", accessToken);
    QCOMPARE(select.status, 200);
    QCOMPARE(select.array(), QJsonArray());
    for (QNetworkReply *signIn : signIns)
        QVERIFY(!signIn->isFinished());

    held->release();
    for (QNetworkReply *signIn : signIns) {
        const HttpReply reply = BackendHttp::finish(signIn);
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.object().value("access_token").toString().isEmpty());
    }
}

void TestConcurrentRequests::pipelinedAnswersKeepTheirOrder()
{
    QVERIFY(held->hold());
    RawHttpConnection connection(backend.url());
    connection.write(httpRequest("POST", "/auth/v1/token?grant_type=password", http->standardHeaders(),
                                 credentials("alice@example.com"))
                     + httpRequest("GET", "/auth/v1/health", {}));
    QTRY_VERIFY_WITH_TIMEOUT(held->waiting() > 0, safetyNetMs);
    // Answered from another connection, so the server has read the pipelined request too.
    QCOMPARE(http->get("/auth/v1/health").status, 200);

    held->release();
    const HttpReply signIn = connection.readReply();
    QCOMPARE(signIn.status, 200);
    QVERIFY(!signIn.object().value("access_token").toString().isEmpty());
    const HttpReply health = connection.readReply();
    QCOMPARE(health.status, 200);
    QCOMPARE(health.object().value("name").toString(), QString("tintora-local"));
}

void TestConcurrentRequests::aClientGoneBeforeItsAnswer()
{
    const int sessionsBefore = held->sessions();
    QVERIFY(held->hold());
    {
        RawHttpConnection connection(backend.url());
        connection.write(httpRequest("POST", "/auth/v1/token?grant_type=password", http->standardHeaders(),
                                     credentials("alice@example.com")));
        QTRY_VERIFY_WITH_TIMEOUT(held->waiting() > 0, safetyNetMs);
        connection.abort();
    }
    held->release();
    // The abandoned sign-in still completes; only its answer has nowhere to go.
    QTRY_COMPARE_WITH_TIMEOUT(held->sessions(), sessionsBefore + 1, safetyNetMs);
    QCOMPARE(http->get("/auth/v1/health").status, 200);
    QCOMPARE(http->post("/auth/v1/token?grant_type=password", credentials("alice@example.com")).status, 200);
}

QTEST_GUILESS_MAIN(TestConcurrentRequests)
#include "tst_concurrentrequests.moc"
