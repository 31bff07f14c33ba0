/*
 * Runs a backend that requires e-mail confirmation through one account's life: sign-up, refused
 * sign-ins, rejected verify links, the confirmation link taken from the server's log, and a final
 * sign-in. The slots rely on QTest running them in declaration order: the sign-up creates the
 * pending account later slots use, loggedLinkConfirmsOnce consumes its link, and
 * signInAfterConfirmation needs that confirmation. Every slot uses the single email and password
 * below.
 */
#include "backendhttp.h"
#include "localbackend.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QString email = "pending@example.com";
const QString password = "s3cret-pass";

} // namespace

// A backend started with --require-confirmation: new accounts must open the logged link first.
// Its short token lifetime shows that server options reach the server through the start script.
class TestEmailConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signUpAnswersTheUserWithoutSession();
    void signInBeforeConfirmation_data();
    void signInBeforeConfirmation();
    void invalidLinksAreRefused_data();
    void invalidLinksAreRefused();
    void loggedLinkConfirmsOnce();
    void signInAfterConfirmation();

private:
    HttpReply passwordGrant(const QString &password);

    // The 120 is what signInAfterConfirmation expects back as expires_in.
    LocalBackend backend{{"--require-confirmation", "--jwt-lifetime", "120"}};
    std::unique_ptr<BackendHttp> http;
};

// A password grant for the shared email, used both for sign-in checks and to probe whether the
// account is confirmed yet.
HttpReply TestEmailConfirmation::passwordGrant(const QString &givenPassword)
{
    return http->post("/auth/v1/token?grant_type=password", json({{"email", email}, {"password", givenPassword}}));
}

void TestEmailConfirmation::initTestCase()
{
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    http = std::make_unique<BackendHttp>(backend);
}

void TestEmailConfirmation::signUpAnswersTheUserWithoutSession()
{
    // Confirmation is pending, so the answer is a bare user object rather than a session.
    const HttpReply reply = http->signUp(email, password);
    QCOMPARE(reply.status, 200);
    const QJsonObject user = reply.object();
    QCOMPARE(user.value("email").toString(), email);
    QVERIFY(user.value("email_confirmed_at").isNull());
    QVERIFY(!user.contains("access_token"));
    QVERIFY(!user.contains("refresh_token"));
}

void TestEmailConfirmation::signInBeforeConfirmation_data()
{
    QTest::addColumn<QString>("givenPassword");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("functionStatus");

    // The token endpoint answers 400 in both rows; login-session distinguishes them by status, 400
    // against 401.
    QTest::newRow("right password") << password << "Email not confirmed" << 400;
    // The account's state is only revealed to someone who knows its password.
    QTest::newRow("wrong password") << "not-the-password"
                                    << "Invalid login credentials" << 401;
}

void TestEmailConfirmation::signInBeforeConfirmation()
{
    QFETCH(QString, givenPassword);
    QFETCH(QString, description);

    const HttpReply reply = passwordGrant(givenPassword);
    QCOMPARE(reply.status, 400);
    // Both rows get invalid_grant; only the description differs.
    QCOMPARE(reply.object(), (QJsonObject{{"error", "invalid_grant"}, {"error_description", description}}));

    const HttpReply function = http->post("/functions/v1/login-session",
                                          json({{"email", email}, {"password", givenPassword}}));
    QTEST(function.status, "functionStatus");
    // The function returns the same text as the token endpoint, but under "error".
    QCOMPARE(function.object().value("error").toString(), description);
}

void TestEmailConfirmation::invalidLinksAreRefused_data()
{
    QTest::addColumn<QString>("target");
    // Every row, including a missing token and a type other than signup, expects 403 with
    // otp_expired.
    QTest::newRow("unknown token") << "/auth/v1/verify?token=made-up&type=signup";
    QTest::newRow("no token") << "/auth/v1/verify?type=signup";
    QTest::newRow("other type") << "/auth/v1/verify?token=made-up&type=recovery";
}

void TestEmailConfirmation::invalidLinksAreRefused()
{
    QFETCH(QString, target);
    const HttpReply reply = http->send("GET", target, {}, {});
    QCOMPARE(reply.status, 403);
    QCOMPARE(reply.object().value("error_code").toString(), QString("otp_expired"));
    // After each refused link the account still cannot sign in, so a bad link confirms nothing.
    QCOMPARE(passwordGrant(password).status, 400);
}

void TestEmailConfirmation::loggedLinkConfirmsOnce()
{
    // Captures the URL logged after the email; escaping keeps the dots in the address literal.
    const QRegularExpression linkPattern("confirmation link for " + QRegularExpression::escape(email)
                                         + R"(: (http://\S+))");
    const auto match = linkPattern.match(backend.serverLog());
    QVERIFY2(match.hasMatch(), "no confirmation link in the server's log");
    const QUrl link(match.captured(1));
    // The link must point at this backend's own address and verify route.
    QCOMPARE(link.host(), QString("127.0.0.1"));
    QCOMPARE(link.port(), backend.url().port());
    QCOMPARE(link.path(), QString("/auth/v1/verify"));

    // Opened from an e-mail in a browser, so without any key.
    const HttpReply first = http->send("GET", link.toString(), {}, {});
    QCOMPARE(first.status, 200);
    // Opened in a browser, the success answer is an HTML page rather than JSON.
    QVERIFY(first.header("Content-Type").startsWith("text/html"));
    // A second use of the same link is refused, so each link confirms once.
    QCOMPARE(http->send("GET", link.toString(), {}, {}).status, 403);
}

void TestEmailConfirmation::signInAfterConfirmation()
{
    const HttpReply reply = passwordGrant(password);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("expires_in").toInt(), 120);
    const QJsonObject user = reply.object().value("user").toObject();
    // Confirmation sets email_confirmed_at, which was null right after sign-up.
    QVERIFY(!user.value("email_confirmed_at").toString().isEmpty());

    const HttpReply function = http->post("/functions/v1/login-session",
                                          json({{"email", email}, {"password", password}}));
    // The login-session function now accepts the same credentials it refused before.
    QCOMPARE(function.status, 200);
}

QTEST_GUILESS_MAIN(TestEmailConfirmation)
#include "tst_emailconfirmation.moc"
