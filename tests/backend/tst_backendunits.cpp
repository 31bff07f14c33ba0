/*
 * Unit checks for the JWT codec and the database settings parser, with no server involved. Tokens
 * come from JwtCodec::sign or from handMade, which signs arbitrary header and payload texts with
 * the same secret, so a refusal can be traced to one broken part. Each refusal row must yield no
 * claims and a non-empty error. The settings rows fix the parser's defaults, quoting rules and
 * pass-through of unknown keys.
 */
#include "databasesettings.h"
#include "jwtcodec.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QTest>

namespace {

// Shared by handMade and every JwtCodec(secret) built here, so hand-made tokens carry signatures
// the codec accepts and are refused only for their header or payload.
const QByteArray secret = "a-test-secret-of-more-than-thirty-two-characters";
// A fixed clock passed to verify, so expiry checks never depend on the real time.
constexpr qint64 now = 1900000000;

// Encodes one JWT segment as unpadded base64url.
QByteArray segment(const QByteArray &json)
{
    return json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// An HS256 token over arbitrary header and payload texts, signed with the test secret.
QByteArray handMade(const QByteArray &header, const QByteArray &payload)
{
    const QByteArray input = segment(header) + '.' + segment(payload);
    // The signature is HMAC-SHA256 over the two encoded segments joined by '.', encoded the same
    // way as the other segments.
    return input + '.' + segment(QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256));
}

} // namespace

class TestBackendUnits : public QObject
{
    Q_OBJECT

private slots:
    void jwtSignedTokensVerify();
    void jwtReadsTheStandardExample();
    void jwtRefusals_data();
    void jwtRefusals();
    void databaseSettings_data();
    void databaseSettings();
    void databaseSettingsRefusals_data();
    void databaseSettingsRefusals();
};

void TestBackendUnits::jwtSignedTokensVerify()
{
    const JwtCodec codec(secret);
    const QJsonObject claims{{"sub", "8d1b6f3e"}, {"role", "authenticated"}, {"exp", now + 60}};
    // The round trip compares the whole claims object, so verify must hand back every claim of the
    // payload unchanged, not just the ones it checks.
    const auto verified = codec.verify(codec.sign(claims), now);
    QVERIFY2(verified.claims, qPrintable(verified.error));
    QCOMPARE(*verified.claims, claims);
}

// The HS256 example of RFC 7515 (appendix A.1), produced by another implementation.
void TestBackendUnits::jwtReadsTheStandardExample()
{
    const QByteArray key = QByteArray::fromBase64(
        "AyM1SysPpbyDfgZld3umj1qzKObwVMkoqQ-EstJQLr_T-1qS0gZH75aKtMN3Yj0iPS4hcgUuTwjAzZr1Z9CAow",
        QByteArray::Base64UrlEncoding);
    const QByteArray token =
        "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9"
        ".eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ"
        ".dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    const JwtCodec codec(key);
    const auto verified = codec.verify(token, 1300819379);
    QVERIFY2(verified.claims, qPrintable(verified.error));
    QCOMPARE(verified.claims->value("iss").toString(), QString("joe"));
    // The same token one second later must be refused, which fixes where the codec puts the expiry
    // boundary.
    QVERIFY(!codec.verify(token, 1300819380).claims);
}

void TestBackendUnits::jwtRefusals_data()
{
    QTest::addColumn<QByteArray>("token");

    const JwtCodec codec(secret);
    // Its three segments feed the splicing rows below.
    const QByteArray valid = codec.sign({{"sub", "alice"}, {"exp", now + 60}});
    const QList<QByteArray> parts = valid.split('.');
    const QByteArray otherPayload = codec.sign({{"sub", "mallory"}, {"exp", now + 60}}).split('.')[1];
    QByteArray flipped = valid;
    // An HS256 signature is 32 bytes, or 43 base64url characters, whose last character carries 2
    // unused bits; the second-to-last character is changed instead, and A and B differ in a bit
    // that is decoded into the signature.
    flipped[flipped.size() - 2] = flipped.at(flipped.size() - 2) == 'A' ? 'B' : 'A';

    // An exp equal to the check time already counts as expired.
    QTest::newRow("expired") << codec.sign({{"exp", now}});
    QTest::newRow("expiry not a number") << codec.sign({{"exp", "tomorrow"}});
    // This token has no exp, so only the foreign secret can cause the refusal.
    QTest::newRow("other secret") << JwtCodec("another-secret-of-more-than-thirty-two-chars").sign({{"sub", "alice"}});
    // The header and signature of alice's token around mallory's payload.
    QTest::newRow("payload swapped") << parts[0] + '.' + otherPayload + '.' + parts[2];
    QTest::newRow("signature altered") << flipped;
    QTest::newRow("signature missing") << parts[0] + '.' + parts[1] + '.';
    // Reuses the valid payload with an empty signature.
    QTest::newRow("alg none") << segment(R"({"alg":"none"})") + '.' + parts[1] + '.';
    // Correctly signed with HS256, so the refusal must come from the header's alg, not from the
    // signature.
    QTest::newRow("alg HS512 claimed") << handMade(R"({"alg":"HS512"})", R"({"sub":"alice"})");
    // Properly signed, so only the payload's shape or syntax is left to refuse.
    QTest::newRow("payload not an object") << handMade(R"({"alg":"HS256"})", "[1,2]");
    QTest::newRow("payload not JSON") << handMade(R"({"alg":"HS256"})", "sub=alice");
    QTest::newRow("two segments") << parts[0] + '.' + parts[1];
    QTest::newRow("four segments") << valid + ".x";
    // Three segments, each made of characters outside the base64url alphabet.
    QTest::newRow("not base64") << QByteArray("###.$$$.%%%");
    QTest::newRow("empty") << QByteArray();
}

void TestBackendUnits::jwtRefusals()
{
    QFETCH(QByteArray, token);
    // A fresh codec with the same secret, checked at the same fixed time as the tokens were built
    // for.
    const auto verified = JwtCodec(secret).verify(token, now);
    QVERIFY(!verified.claims);
    QVERIFY(!verified.error.isEmpty());
}

void TestBackendUnits::databaseSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("options");

    // Empty text keeps port 5432 and name "tintora" and leaves host, user and options empty.
    QTest::newRow("empty keeps defaults") << ""
                                          << "" << 5432 << "tintora"
                                          << ""
                                          << "";
    QTest::newRow("all keys") << "host=/run/pg port=5433 dbname=db user=me"
                              << "/run/pg" << 5433 << "db"
                              << "me"
                              << "";
    // Whitespace on either side of '=' and repeated spaces between pairs are accepted.
    QTest::newRow("spaces around =") << "host = /run/pg  port= 6000"
                                     << "/run/pg" << 6000 << "tintora"
                                     << ""
                                     << "";
    // Single quotes keep the space inside the value.
    QTest::newRow("quoted with space") << "host='/home/a b/pg' user=x"
                                       << "/home/a b/pg" << 5432 << "tintora"
                                       << "x"
                                       << "";
    // A backslash inside quotes makes the next quote part of the value.
    QTest::newRow("escaped quote") << R"(user='o\'brien')"
                                   << "" << 5432 << "tintora"
                                   << "o'brien"
                                   << "";
    // Unrecognised keys are kept in options as key=value joined by ';' in input order.
    QTest::newRow("other keys pass through") << "sslmode=disable connect_timeout=5"
                                             << "" << 5432 << "tintora"
                                             << ""
                                             << "sslmode=disable;connect_timeout=5";
}

void TestBackendUnits::databaseSettings()
{
    QFETCH(QString, text);
    QString error;
    // On failure the result is empty and error is filled, which the refusal test checks too.
    const auto settings = DatabaseSettings::parse(text, &error);
    QVERIFY2(settings, qPrintable(error));
    QTEST(settings->host, "host");
    QTEST(settings->port, "port");
    QTEST(settings->name, "name");
    QTEST(settings->user, "user");
    QTEST(settings->options, "options");
}

void TestBackendUnits::databaseSettingsRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("port not a number") << "port=abc";
    // A number that does not fit a port.
    QTest::newRow("port out of range") << "port=70000";
    QTest::newRow("key without value") << "host";
    QTest::newRow("value without key") << "=x";
    QTest::newRow("unterminated quote") << "host='/tmp";
}

void TestBackendUnits::databaseSettingsRefusals()
{
    QFETCH(QString, text);
    QString error;
    QVERIFY(!DatabaseSettings::parse(text, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestBackendUnits)
#include "tst_backendunits.moc"
