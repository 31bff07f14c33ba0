/*
 * Starts a LocalBackend once, signs one account up through BackendHttp, then posts bodies to the
 * login-session function and checks its answers. initTestCase must run first, because it fills
 * http and userId, which every other test reads, and its account is the one each later sign-in
 * uses. A good sign-in must return exactly four fields whose tokens the auth endpoints accept.
 * Each malformed or wrong body must get a status and an error text but no token.
 */
#include "backendhttp.h"
#include "localbackend.h"

#include <QTest>

#include <memory>

namespace {

const QString email = "member@example.com";
const QString password = "member-pass";

} // namespace

// The "login-session" server function: the sign-in the app uses.
class TestLoginSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersTheFourFields();
    void tokensAreUsable();
    void refusals_data();
    void refusals();
    void corsPreflight();

private:
    // Posts body byte for byte to the function's path, so tests can send text that is not JSON or
    // not an object.
    HttpReply invoke(const QByteArray &body);

    LocalBackend backend;
    std::unique_ptr<BackendHttp> http;
    QString userId;
};

HttpReply TestLoginSession::invoke(const QByteArray &body) { return http->post("/functions/v1/login-session", body); }

void TestLoginSession::initTestCase()
{
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    http = std::make_unique<BackendHttp>(backend);
    const HttpReply signUp = http->signUp(email, password);
    QCOMPARE(signUp.status, 200);
    // The id from the sign-up answer is what later user_id fields and the /auth/v1/user lookup
    // must match.
    userId = signUp.object().value("user").toObject().value("id").toString();
}

void TestLoginSession::answersTheFourFields()
{
    const HttpReply reply = invoke(json({{"email", email}, {"password", password}}));
    QCOMPARE(reply.status, 200);
    const QJsonObject answer = reply.object();
    // QJsonObject::keys returns its keys sorted, so the list is alphabetical, and any extra or
    // missing field fails the comparison.
    QCOMPARE(answer.keys(), (QStringList{"access_token", "email", "refresh_token", "user_id"}));
    QCOMPARE(answer.value("user_id").toString(), userId);
    QCOMPARE(answer.value("email").toString(), email);
}

void TestLoginSession::tokensAreUsable()
{
    const QJsonObject answer = invoke(json({{"email", email}, {"password", password}})).object();

    // The access token is sent as the credential of a GET, and the user it resolves to must be the
    // one signed up.
    const HttpReply user = http->get("/auth/v1/user", answer.value("access_token").toString().toUtf8());
    QCOMPARE(user.status, 200);
    QCOMPARE(user.object().value("id").toString(), userId);

    const HttpReply refreshed = http->post("/auth/v1/token?grant_type=refresh_token",
                                           json({{"refresh_token", answer.value("refresh_token")}}));
    QCOMPARE(refreshed.status, 200);
}

void TestLoginSession::refusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // The 400 rows are bodies that fail to parse or lack a usable field. The two 401 rows are well
    // formed but give a password whose last letter differs in case, or an address never signed up.
    QTest::newRow("not JSON") << QByteArray("{\"email\": ") << 400;
    QTest::newRow("empty body") << QByteArray() << 400;
    QTest::newRow("array") << QByteArray(R"(["member@example.com","member-pass"])") << 400;
    QTest::newRow("string") << QByteArray(R"("member@example.com")") << 400;
    QTest::newRow("no password") << json({{"email", email}}) << 400;
    QTest::newRow("no email") << json({{"password", password}}) << 400;
    QTest::newRow("empty password") << json({{"email", email}, {"password", ""}}) << 400;
    QTest::newRow("blank email") << json({{"email", "  "}, {"password", password}}) << 400;
    QTest::newRow("password not a string") << json({{"email", email}, {"password", true}}) << 400;
    QTest::newRow("NUL in password") << json({{"email", email}, {"password", password + QChar(0)}}) << 400;
    QTest::newRow("wrong password") << json({{"email", email}, {"password", "member-pasS"}}) << 401;
    QTest::newRow("unknown address") << json({{"email", "stranger@example.com"}, {"password", password}}) << 401;
}

void TestLoginSession::refusals()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    const HttpReply reply = invoke(body);
    QCOMPARE(reply.status, status);
    // The raw body is the failure message, so a missing error text shows what came back instead.
    QVERIFY2(!reply.object().value("error").toString().isEmpty(), reply.body.constData());
    QVERIFY(!reply.object().contains("access_token"));
}

void TestLoginSession::corsPreflight()
{
    // An OPTIONS request with an Origin and a requested method is a browser's preflight, and it
    // carries no body.
    const HttpReply reply = http->send("OPTIONS", "/functions/v1/login-session", {},
                                       {{"Origin", "http://example.com"}, {"Access-Control-Request-Method", "POST"}});
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Access-Control-Allow-Origin"), QByteArray("*"));
    QVERIFY(reply.header("Access-Control-Allow-Headers").contains("apikey"));
}

QTEST_GUILESS_MAIN(TestLoginSession)
#include "tst_loginsession.moc"
