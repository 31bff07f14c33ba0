#include "backendhttp.h"
#include "localbackend.h"
#include "rawhttpconnection.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {

constexpr qsizetype limit = 1024 * 1024;
const QJsonObject refusal{{"message", "Payload too large"}};

} // namespace

// The limit on a request's body: a larger one is answered 413, in the gateway's error shape,
// without the server waiting for or holding the body, and the server goes on answering.
class TestRequestSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oversizedBodiesAreRefused_data();
    void oversizedBodiesAreRefused();
    void aClientReadsTheRefusal();
    void bodiesUpToTheLimitAreStored_data();
    void bodiesUpToTheLimitAreStored();
    void pipelinedRequestsAreMeasuredOneByOne();
    void requestsAheadOfARefusalAreAnswered_data();
    void requestsAheadOfARefusalAreAnswered();
    void bytesLeftUnreadAreMeasuredOnce();

private:
    // An upsert body of exactly `size` bytes, its palette library the text `padding` makes up.
    QByteArray upsertBody(qsizetype size, char padding) const;
    BackendHttp::Headers upsertHeaders() const;

    LocalBackend backend;
    std::unique_ptr<BackendHttp> http;
    QString userId;
    QByteArray accessToken;
};

void TestRequestSize::initTestCase()
{
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    http = std::make_unique<BackendHttp>(backend);
    const QJsonObject session = http->signUp("size@example.com", "size-password").object();
    userId = session.value("user").toObject().value("id").toString();
    accessToken = session.value("access_token").toString().toUtf8();
    QVERIFY(!accessToken.isEmpty());
}

void TestRequestSize::oversizedBodiesAreRefused_data()
{
    QTest::addColumn<QByteArray>("request");

    const BackendHttp::Headers headers = http->standardHeaders();
    const BackendHttp::Headers chunkedHeaders = headers + BackendHttp::Headers{{"Transfer-Encoding", "chunked"}};
    const auto head = [&](const QByteArray &length) {
        return httpRequest("POST", "/auth/v1/signup", headers + BackendHttp::Headers{{"Content-Length", length}});
    };
    QTest::newRow("one byte over, declared")
        << httpRequest("POST", "/auth/v1/signup", headers, QByteArray(limit + 1, 'x'));
    // Answered from the head alone: a server that waited for the body would never answer.
    QTest::newRow("50 MB declared, never sent") << head("52428800");
    QTest::newRow("declared length past 64 bits") << head("99999999999999999999999");
    QTest::newRow("one byte over, chunked")
        << httpRequest("POST", "/auth/v1/signup", chunkedHeaders, chunked(QByteArray(limit + 1, 'x'), 65536));
    QTest::newRow("3 MB, chunked") << httpRequest("POST", "/auth/v1/signup", chunkedHeaders,
                                                  chunked(QByteArray(3 * limit, 'x'), 65536));
}

void TestRequestSize::oversizedBodiesAreRefused()
{
    QFETCH(QByteArray, request);

    RawHttpConnection connection(backend.url());
    QVERIFY(connection.isConnected());
    connection.write(request);
    const HttpReply reply = connection.readReply();
    QCOMPARE(reply.status, 413);
    QCOMPARE(reply.object(), refusal);
    QCOMPARE(http->get("/auth/v1/health").status, 200);
}

void TestRequestSize::aClientReadsTheRefusal()
{
    const HttpReply reply = http->post("/auth/v1/signup", QByteArray(limit + 1, 'x'));
    QCOMPARE(reply.status, 413);
    QCOMPARE(reply.object(), refusal);
    QCOMPARE(http->get("/auth/v1/health").status, 200);
}

void TestRequestSize::bodiesUpToTheLimitAreStored_data()
{
    QTest::addColumn<qsizetype>("chunkSize"); // 0: a declared length

    QTest::newRow("declared") << qsizetype(0);
    QTest::newRow("chunked") << qsizetype(65536);
}

void TestRequestSize::bodiesUpToTheLimitAreStored()
{
    QFETCH(qsizetype, chunkSize);

    const QByteArray body = upsertBody(limit, chunkSize ? 'c' : 'd');
    QCOMPARE(body.size(), limit);
    BackendHttp::Headers headers = upsertHeaders();
    if (chunkSize)
        headers.append({QByteArray("Transfer-Encoding"), QByteArray("chunked")});
    RawHttpConnection connection(backend.url());
    connection.write(
        httpRequest("POST", "/rest/v1/user_settings", headers, chunkSize ? chunked(body, chunkSize) : body));
    QCOMPARE(connection.readReply().status, 201);

    const HttpReply stored = http->get("/rest/v1/user_settings?select=palette_library", accessToken);
    QCOMPARE(stored.status, 200);
    const QJsonValue library = QJsonDocument::fromJson(body).object().value("palette_library");
    QCOMPARE(stored.array().first().toObject().value("palette_library"), library);
}

// Each request of a pipelined stream is held to the limit on its own, not to what they add up to.
void TestRequestSize::pipelinedRequestsAreMeasuredOneByOne()
{
    const QByteArray upsert = httpRequest("POST", "/rest/v1/user_settings", upsertHeaders(),
                                          upsertBody(limit * 3 / 4, 'p'));
    RawHttpConnection connection(backend.url());
    connection.write(httpRequest("GET", "/auth/v1/health", {}) + upsert + upsert
                     + httpRequest("POST", "/auth/v1/signup", http->standardHeaders(), QByteArray(limit + 1, 'x')));
    QCOMPARE(connection.readReply().status, 200);
    QCOMPARE(connection.readReply().status, 201);
    QCOMPARE(connection.readReply().status, 201);
    QCOMPARE(connection.readReply().status, 413);
}

// A refused request ends the connection, but the requests that came before it in the same bytes are
// still read and answered, in order; also after a body whose end only the server finds (chunked).
void TestRequestSize::requestsAheadOfARefusalAreAnswered_data()
{
    QTest::addColumn<QByteArray>("ahead");
    QTest::addColumn<int>("answer");

    const BackendHttp::Headers chunkedHeaders =
        http->standardHeaders() + BackendHttp::Headers{{"Transfer-Encoding", "chunked"}};
    const QByteArray health = httpRequest("GET", "/auth/v1/health", {});
    QTest::newRow("two requests") << health + health << 200;
    QTest::newRow("a chunked body")
        << httpRequest("POST", "/auth/v1/signup", chunkedHeaders, chunked(QByteArray(5000, 'x'), 1000)) + health
        << http->post("/auth/v1/signup", QByteArray(5000, 'x')).status;
}

void TestRequestSize::requestsAheadOfARefusalAreAnswered()
{
    QFETCH(QByteArray, ahead);
    QFETCH(int, answer);

    const BackendHttp::Headers oversized = http->standardHeaders() + BackendHttp::Headers{{"Content-Length", "52428800"}};
    RawHttpConnection connection(backend.url());
    connection.write(ahead + httpRequest("POST", "/auth/v1/signup", oversized));
    QCOMPARE(connection.readReply().status, answer);
    QCOMPARE(connection.readReply().status, 200);
    QCOMPARE(connection.readReply().status, 413);
}

// The server reads one request of a pipelined stream at a time and leaves the rest in the socket,
// where the guard meets those bytes again. Seen twice, the bytes of a body cut short would move the
// guard's idea of where the body ends, and it would read the end of this body as a head declaring
// 99,999,999 bytes.
void TestRequestSize::bytesLeftUnreadAreMeasuredOnce()
{
    const QByteArray lookalike = "\r\nContent-Length: 99999999\r\n\r\n";
    QByteArray body(10000, 'a');
    body.replace(body.size() - lookalike.size(), lookalike.size(), lookalike);
    const QByteArray post = httpRequest("POST", "/auth/v1/signup", http->standardHeaders(), body);
    const int alone = http->post("/auth/v1/signup", body).status;
    QVERIFY(alone != 413);

    RawHttpConnection connection(backend.url());
    // Sent together, so that the body's first kilobyte waits unread while the first request is answered.
    const qsizetype firstPart = post.size() - body.size() + 1000;
    connection.write(httpRequest("GET", "/auth/v1/health", {}) + post.first(firstPart));
    QCOMPARE(connection.readReply().status, 200);
    connection.write(post.sliced(firstPart) + httpRequest("GET", "/auth/v1/health", {}));
    QCOMPARE(connection.readReply().status, alone);
    QCOMPARE(connection.readReply().status, 200);
}

QByteArray TestRequestSize::upsertBody(qsizetype size, char padding) const
{
    QByteArray body = R"({"id":")" + userId.toUtf8() + R"(","palette_library":""})";
    return body.insert(body.size() - 2, QByteArray(size - body.size(), padding));
}

BackendHttp::Headers TestRequestSize::upsertHeaders() const
{
    return http->standardHeaders(accessToken) + BackendHttp::Headers{{"Prefer", "resolution=merge-duplicates"}};
}

QTEST_GUILESS_MAIN(TestRequestSize)
#include "tst_requestsize.moc"
