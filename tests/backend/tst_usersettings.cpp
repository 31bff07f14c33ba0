/*
 * Signs up two accounts against a LocalBackend and drives the user_settings table through REST
 * calls made with each account's token. The tests share the row they leave behind:
 * uploadsWriteOnlyTheirColumn creates alice's row, and later tests read it as their "before" state
 * or expect its configuration. They therefore rely on Qt Test running slots in the order they are
 * declared. Helpers wrap the upsert POST and the filtered GET. Most refusal tests compare the row
 * before and after the call to show that nothing was written.
 */
#include "backendhttp.h"
#include "localbackend.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QString password = "settings-pass";
// A one-entry palette library, compared with what is stored to show the column round-trips
// unchanged.
const QJsonArray library{QJsonObject{
    {"id", "6F1C2A9E-0B7D-4C55-9E3A-2D8B1F0C4E77"}, {"name", "Warm"}, {"colors", QJsonArray{"FF8800", "CC3300"}}}};
const QJsonObject configuration{{"appTheme", "ocean"}, {"autoCopyHex", true}};

// What a test needs to act as one signed-up user: the row id that user owns and the bearer token
// for the user's requests.
struct Account {
    QString id; // upper case, as the app writes it
    QByteArray accessToken;
};

// The Prefer header that makes a POST merge into an existing row with the same id, instead of
// failing on the duplicate.
const BackendHttp::Headers merge{{"Prefer", "resolution=merge-duplicates"}};

} // namespace

// The user_settings table: upserts that write only the columns sent, and row-level security
// keeping each user to their own row.
class TestUserSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uploadsWriteOnlyTheirColumn();
    void representationIsReturnedOnRequest();
    void selectColumns_data();
    void selectColumns();
    void othersCannotReadTheRow();
    void othersCannotWriteTheRow_data();
    void othersCannotWriteTheRow();
    void anonymousRequestsAreRefused();
    void badUpserts_data();
    void badUpserts();
    void numbersKeepTheirText_data();
    void numbersKeepTheirText();

private:
    Account signUp(const QString &email);
    // Posts row as JSON with the account's token. Passing headers replaces the merge default
    // rather than adding to it.
    HttpReply upsert(const Account &account, const QJsonObject &row, const BackendHttp::Headers &headers = merge);
    // Reads the rows whose id equals id, as reader is allowed to see them. A non-200 reply records
    // a failure carrying the reply body as its message.
    QJsonArray rowsOf(const Account &reader, const QString &id);

    LocalBackend backend;
    std::unique_ptr<BackendHttp> http;
    Account alice;
    Account bob;
};

Account TestUserSettings::signUp(const QString &email)
{
    const QJsonObject session = http->signUp(email, password).object();
    // The id is upper-cased to match the case the Account field describes. selectColumns later
    // shows the server matches it in lower case as well.
    return {session.value("user").toObject().value("id").toString().toUpper(),
            session.value("access_token").toString().toUtf8()};
}

HttpReply TestUserSettings::upsert(const Account &account, const QJsonObject &row, const BackendHttp::Headers &headers)
{
    return http->post("/rest/v1/user_settings", json(row), account.accessToken, headers);
}

QJsonArray TestUserSettings::rowsOf(const Account &reader, const QString &id)
{
    const HttpReply reply = http->get("/rest/v1/user_settings?select=*&id=eq." + id, reader.accessToken);
    if (reply.status != 200)
        QTest::qFail(reply.body.constData(), __FILE__, __LINE__);
    return reply.array();
}

void TestUserSettings::initTestCase()
{
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    http = std::make_unique<BackendHttp>(backend);
    alice = signUp("alice@example.com");
    bob = signUp("bob@example.com");
    QVERIFY(!alice.accessToken.isEmpty() && !bob.accessToken.isEmpty());
}

void TestUserSettings::uploadsWriteOnlyTheirColumn()
{
    // The first upsert creates the row with only palette_library. Without a request for a
    // representation, the answer is 201 with an empty body.
    const HttpReply first = upsert(alice, {{"id", alice.id}, {"palette_library", library}});
    QCOMPARE(first.status, 201);
    QVERIFY(first.body.isEmpty());
    QJsonArray rows = rowsOf(alice, alice.id);
    QCOMPARE(rows.size(), 1);
    QJsonObject row = rows.first().toObject();
    // The returned id is upper-cased before comparing, since the server may return it in another
    // case.
    QCOMPARE(row.value("id").toString().toUpper(), alice.id);
    QCOMPARE(row.value("palette_library").toArray(), library);
    QVERIFY(row.value("app_configuration").isNull());

    // Parses updated_at with milliseconds, so two writes a moment apart still compare as later and
    // earlier.
    const auto updatedAt = [](const QJsonObject &row) {
        return QDateTime::fromString(row.value("updated_at").toString(), Qt::ISODateWithMs);
    };
    const QDateTime created = updatedAt(row);
    QVERIFY(created.isValid());

    // This upsert names only app_configuration, so palette_library must stay as it was and
    // updated_at must move forward.
    QCOMPARE(upsert(alice, {{"id", alice.id}, {"app_configuration", configuration}}).status, 201);
    row = rowsOf(alice, alice.id).first().toObject();
    QCOMPARE(row.value("palette_library").toArray(), library);
    QCOMPARE(row.value("app_configuration").toObject(), configuration);
    QVERIFY(updatedAt(row) > created);

    // Sent as an array of one, the other client form; an explicit null is a value sent.
    const HttpReply cleared = http->post(
        "/rest/v1/user_settings?on_conflict=id",
        QJsonDocument(QJsonArray{QJsonObject{{"id", alice.id}, {"palette_library", QJsonValue::Null}}}).toJson(),
        alice.accessToken, merge);
    // The array form with on_conflict=id still merges. The explicit null clears palette_library,
    // while app_configuration, which is not named, is kept.
    QCOMPARE(cleared.status, 201);
    row = rowsOf(alice, alice.id).first().toObject();
    QVERIFY(row.value("palette_library").isNull());
    QCOMPARE(row.value("app_configuration").toObject(), configuration);
}

void TestUserSettings::representationIsReturnedOnRequest()
{
    // With return=representation the 201 answer carries the stored row. Its app_configuration is
    // the one written by the previous test.
    const HttpReply reply = upsert(alice, {{"id", alice.id}, {"palette_library", library}},
                                   {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    QCOMPARE(reply.status, 201);
    QCOMPARE(reply.array().size(), 1);
    const QJsonObject row = reply.array().first().toObject();
    QCOMPARE(row.value("palette_library").toArray(), library);
    QCOMPARE(row.value("app_configuration").toObject(), configuration);
}

void TestUserSettings::selectColumns_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("keys");

    // In each query %1 becomes alice's upper-case id and %2 the lower-case one. The 400 rows cover
    // a column that does not exist, a cast, ids that are not a uuid, and operators or filters the
    // server refuses.
    QTest::newRow("all") << "select=*&id=eq.%1" << 200
                         << QStringList{"app_configuration", "id", "palette_library", "updated_at"};
    QTest::newRow("no select means all") << "id=eq.%1" << 200
                                         << QStringList{"app_configuration", "id", "palette_library", "updated_at"};
    QTest::newRow("two columns") << "select=id,palette_library&id=eq.%1" << 200 << QStringList{"id", "palette_library"};
    QTest::newRow("id in lower case") << "select=id&id=eq.%2" << 200 << QStringList{"id"};
    // Even without an id filter, alice gets exactly one row, her own.
    QTest::newRow("no filter: own row only") << "select=id" << 200 << QStringList{"id"};
    QTest::newRow("unknown column") << "select=id,password&id=eq.%1" << 400 << QStringList{};
    QTest::newRow("expression as column") << "select=id::text&id=eq.%1" << 400 << QStringList{};
    QTest::newRow("id not a uuid") << "id=eq.1%20or%201=1" << 400 << QStringList{};
    QTest::newRow("NUL in id") << "id=eq.%1%00" << 400 << QStringList{};
    QTest::newRow("other operator") << "id=gt.%1" << 400 << QStringList{};
    QTest::newRow("other filter") << "app_configuration=eq.null" << 400 << QStringList{};
}

void TestUserSettings::selectColumns()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QStringList, keys);

    const HttpReply reply = http->get("/rest/v1/user_settings?" + query.arg(alice.id, alice.id.toLower()),
                                      alice.accessToken);
    QCOMPARE(reply.status, status);
    // A refusal carries an error object with code and message in place of an array of rows.
    if (status != 200) {
        QVERIFY(!reply.object().value("code").toString().isEmpty());
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        return;
    }
    QCOMPARE(reply.array().size(), 1);
    QCOMPARE(reply.array().first().toObject().keys(), keys);
}

void TestUserSettings::othersCannotReadTheRow()
{
    // Bob gets 200 with an empty array, both when filtering by alice's id and when selecting
    // everything, rather than an error.
    QCOMPARE(rowsOf(bob, alice.id), QJsonArray());
    const HttpReply everything = http->get("/rest/v1/user_settings?select=*", bob.accessToken);
    QCOMPARE(everything.status, 200);
    QCOMPARE(everything.array(), QJsonArray());
}

void TestUserSettings::othersCannotWriteTheRow_data()
{
    QTest::addColumn<BackendHttp::Headers>("headers");
    // Each way of writing (upsert, plain insert, upsert that ignores duplicates) must be refused
    // the same way when bob names alice's id.
    QTest::newRow("upsert") << merge;
    QTest::newRow("insert") << BackendHttp::Headers{};
    QTest::newRow("upsert ignoring duplicates") << BackendHttp::Headers{{"Prefer", "resolution=ignore-duplicates"}};
}

void TestUserSettings::othersCannotWriteTheRow()
{
    QFETCH(BackendHttp::Headers, headers);
    const QJsonObject before = rowsOf(alice, alice.id).first().toObject();

    const HttpReply reply = upsert(bob, {{"id", alice.id}, {"app_configuration", QJsonObject{}}}, headers);
    QCOMPARE(reply.status, 403);
    QCOMPARE(reply.object().value("code").toString(), QString("42501"));
    QCOMPARE(reply.object().value("message").toString(),
             QString(R"(new row violates row-level security policy for table "user_settings")"));
    // The row read before the attempt must be unchanged afterwards, so a 403 that still wrote
    // something fails here.
    QCOMPARE(rowsOf(alice, alice.id).first().toObject(), before);
}

void TestUserSettings::anonymousRequestsAreRefused()
{
    const QJsonObject before = rowsOf(alice, alice.id).first().toObject();
    QCOMPARE(http->get("/rest/v1/user_settings?select=*").status, 401);
    // An empty token makes the write anonymous. Both the 401 and the unchanged row are required.
    const HttpReply write = http->post("/rest/v1/user_settings", json({{"id", alice.id}, {"palette_library", 1}}), {},
                                       merge);
    QCOMPARE(write.status, 401);
    QCOMPARE(rowsOf(alice, alice.id).first().toObject(), before);
}

void TestUserSettings::badUpserts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("prefer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    const QByteArray mergeDuplicates = "resolution=merge-duplicates";
    // Each body is a template in which %1 becomes alice's upper-case id. The code column is the
    // error code the reply must carry.
    QTest::newRow("unknown column") << QByteArray(R"({"id":"%1","theme":"dark"})") << mergeDuplicates << 400
                                    << "PGRST204";
    QTest::newRow("not JSON") << QByteArray(R"({"id":)") << mergeDuplicates << 400 << "PGRST102";
    QTest::newRow("keys differ between rows")
        << QByteArray(R"([{"id":"%1"},{"id":"%1","palette_library":[]}])") << mergeDuplicates << 400 << "PGRST102";
    QTest::newRow("id not a uuid") << QByteArray(R"({"id":"alice"})") << mergeDuplicates << 400 << "22P02";
    QTest::newRow("NUL in a value") << QByteArray(R"({"id":"%1","palette_library":["a\u0000b"]})") << mergeDuplicates
                                    << 400 << "22P05";
    // With no Prefer header the POST is a plain insert, so the id alice already has conflicts and
    // the answer is 409.
    QTest::newRow("existing row without merge")
        << QByteArray(R"({"id":"%1","palette_library":[]})") << QByteArray() << 409 << "23505";
}

void TestUserSettings::badUpserts()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, prefer);
    QFETCH(int, status);

    const QJsonObject before = rowsOf(alice, alice.id).first().toObject();
    BackendHttp::Headers headers;
    // An empty prefer adds no header at all, rather than an empty Prefer.
    if (!prefer.isEmpty())
        headers.append({"Prefer", prefer});
    const HttpReply reply = http->post("/rest/v1/user_settings", QString::fromUtf8(body).arg(alice.id).toUtf8(),
                                       alice.accessToken, headers);
    QCOMPARE(reply.status, status);
    // QTEST compares the value against the "code" column of the current data row.
    QTEST(reply.object().value("code").toString(), "code");
    QCOMPARE(rowsOf(alice, alice.id).first().toObject(), before);
}

void TestUserSettings::numbersKeepTheirText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("number");

    // Each number's text would change if it were parsed into a double and printed back: a value
    // past 2^53, -2^63, 2^64, more digits than a double keeps, and a trailing zero.
    QTest::newRow("2^53 + 1") << "app_configuration" << QByteArray("9007199254740993");
    QTest::newRow("64-bit minimum") << "app_configuration" << QByteArray("-9223372036854775808");
    QTest::newRow("past 64 bits") << "palette_library" << QByteArray("18446744073709551616");
    QTest::newRow("more digits than a double") << "palette_library" << QByteArray("3.141592653589793238462643383279");
    QTest::newRow("trailing zero") << "app_configuration" << QByteArray("1.0");
}

// The database keeps a JSON number's text; the server passes the client's text on untouched.
void TestUserSettings::numbersKeepTheirText()
{
    QFETCH(QString, column);
    QFETCH(QByteArray, number);

    // The body is built by hand as bytes so the number reaches the server exactly as written. A
    // QJsonObject holds numbers as doubles or 64-bit integers and would rewrite them.
    const QByteArray body = R"({"id":")" + alice.id.toUtf8() + R"(",")" + column.toUtf8() + R"(":{"n":)" + number
        + "}}";
    const auto storedNumber = [&](const HttpReply &reply) {
        // The pattern requires a space after the colon in the reply and captures everything up to
        // the closing brace. For example, palette_library":{"n": 1.0} captures 1.0.
        const QRegularExpression pattern(QRegularExpression::escape('"' + column + R"(":{"n": )") + R"(([^}]*)\})");
        return pattern.match(QString::fromUtf8(reply.body)).captured(1).toUtf8();
    };
    const HttpReply written = http->post("/rest/v1/user_settings", body, alice.accessToken,
                                         {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    QCOMPARE(written.status, 201);
    QCOMPARE(storedNumber(written), number);
    // A separate GET shows the stored text itself survives, not only the answer to the write.
    const HttpReply read = http->get("/rest/v1/user_settings?select=" + column + "&id=eq." + alice.id,
                                     alice.accessToken);
    QCOMPARE(read.status, 200);
    QCOMPARE(storedNumber(read), number);
}

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
