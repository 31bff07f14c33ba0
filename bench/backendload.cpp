// Load on a fresh local backend: N clients at once (first argument, default 50), each on its own
// kept-alive connection as the app keeps one. Each signs up, then runs R rounds (second argument,
// default 20) of an upsert and a select of its own user_settings row, signing in again every few
// rounds so that sign-ins overlap the table requests throughout. Prints requests per second and
// p50/p99 per operation, then checks that every row holds its own user's last write. Exits non-zero
// on any error, on a lost or mixed row, or when the run does not end within its time limit.
#include "backendhttp.h"
#include "localbackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A client signs in again before each round whose number is a multiple of this. With 20 rounds
// that is before rounds 0, 5, 10 and 15, the first straight after sign-up.
constexpr int signInEvery = 5; // rounds
// One deadline covers both the load and the final check.
constexpr int timeLimitMs = 300000;

enum class Operation { SignUp, SignIn, Upsert, Select, Verify };
// Verify is left out, so the final check is neither reported nor counted in the request rate.
constexpr Operation timedOperations[] = {Operation::SignUp, Operation::SignIn, Operation::Select, Operation::Upsert};

const char *operationName(Operation operation)
{
    switch (operation) {
    case Operation::SignUp: return "sign-up";
    case Operation::SignIn: return "sign-in";
    case Operation::Upsert: return "upsert";
    case Operation::Select: return "select";
    case Operation::Verify: return "final select";
    }
    return "";
}

// Shared by every client. All clients answer on the one thread of the event loop, so they update
// it without locking.
struct Tally {
    QHash<Operation, QList<double>> milliseconds;
    int errors = 0;
    int lostRows = 0;
    int mixedRows = 0;
};

// What a client's row must hold after its write of `round`.
QJsonObject written(int client, int round)
{
    return {{"client", client}, {"round", round}, {"appTheme", QString("theme-%1-%2").arg(client).arg(round)}};
}

// One client: a chain of requests, each sent when the one before has answered.
class Client : public QObject
{
    Q_OBJECT

public:
    Client(int index, int rounds, const LocalBackend &backend, Tally &tally)
        : m_index(index), m_rounds(rounds), m_base(backend.url()), m_key(backend.anonKey()), m_tally(tally)
    {
        // A request with no progress for 60 s is aborted. It then has no status code, reads as 0,
        // and counts as an error.
        m_network.setTransferTimeout(60000);
    }

    void start() { send(Operation::SignUp); }
    // A client that met an error has no last write to check.
    void verify()
    {
        if (m_failed)
            emit finished();
        else
            send(Operation::Verify);
    }

signals:
    void finished();

private:
    QByteArray credentials() const
    {
        // The same email and password serve sign-up and every later sign-in.
        return json({{"email", QString("load-%1@example.com").arg(m_index)}, {"password", "load-password"}});
    }

    void send(Operation operation)
    {
        QNetworkRequest request;
        request.setRawHeader("apikey", m_key);
        request.setRawHeader("Content-Type", "application/json");
        QString target = "/rest/v1/user_settings";
        QByteArray body;
        switch (operation) {
        case Operation::SignUp:
            target = "/auth/v1/signup";
            body = credentials();
            break;
        case Operation::SignIn:
            target = "/auth/v1/token?grant_type=password";
            body = credentials();
            break;
        case Operation::Upsert:
            body = json({{"id", m_userId}, {"app_configuration", written(m_index, m_round)}});
            request.setRawHeader("Prefer", "resolution=merge-duplicates");
            break;
        case Operation::Select:
        // The filter uses the user id from the latest sign-up or sign-in.
        case Operation::Verify: target += "?select=*&id=eq." + m_userId; break;
        }
        if (target.startsWith("/rest/"))
            request.setRawHeader("Authorization", "Bearer " + m_accessToken);
        // Requests with a body go as POST, and select and the final check go as GET.
        const QByteArray method = body.isEmpty() ? "GET" : "POST";
        request.setUrl(m_base.resolved(QUrl(target)));
        m_timer.start();
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        connect(reply, &QNetworkReply::finished, this, [this, reply, operation] {
            reply->deleteLater();
            // Time is recorded before the status is checked, so failed requests are timed too.
            if (operation != Operation::Verify)
                m_tally.milliseconds[operation] << m_timer.nsecsElapsed() / 1e6;
            answered(operation, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
        });
    }

    void answered(Operation operation, int status, const QByteArray &body)
    {
        // Upserts answer 201 and everything else, sign-up included, 200.
        const int expected = operation == Operation::Upsert ? 201 : 200;
        if (status != expected) {
            std::fprintf(stderr, "client %d: %s answered %d %s\n", m_index, operationName(operation), status,
                         body.left(200).constData());
            ++m_tally.errors;
            // A failed client ends its chain and reports finished, so runAll does not wait for it.
            m_failed = true;
            emit finished();
            return;
        }
        switch (operation) {
        case Operation::SignUp:
        case Operation::SignIn: {
            const QJsonObject session = QJsonDocument::fromJson(body).object();
            // Both are replaced on each sign-in, so later requests use the newest session.
            m_accessToken = session.value("access_token").toString().toUtf8();
            m_userId = session.value("user").toObject().value("id").toString();
            break;
        }
        case Operation::Select:
        case Operation::Verify: checkRow(body); break;
        case Operation::Upsert: break;
        }
        next(operation);
    }

    void next(Operation done)
    {
        // With 20 rounds, the chain ends once the select of round 19 has answered.
        if (done == Operation::Verify || (done == Operation::Select && m_round + 1 == m_rounds)) {
            emit finished();
            return;
        }
        // The round advances only after its select, so checkRow, which runs before this, compares
        // with that round's write. The final check, with no advance after the last round, compares
        // with the last write.
        if (done == Operation::Select)
            ++m_round;
        // Each round runs upsert then select, with a sign-in in front of it when due.
        if (done == Operation::Upsert)
            send(Operation::Select);
        else if (done != Operation::SignIn && m_round % signInEvery == 0)
            send(Operation::SignIn);
        else
            send(Operation::Upsert);
    }

    // The row must be this user's own, holding the write of the current round.
    void checkRow(const QByteArray &body)
    {
        const QJsonArray rows = QJsonDocument::fromJson(body).array();
        // No row counts as lost. Several rows, or another user's id or client, count as mixed.
        // This user's row with an older round also counts as lost.
        if (rows.isEmpty()) {
            ++m_tally.lostRows;
            return;
        }
        const QJsonObject row = rows.first().toObject();
        const QJsonObject value = row.value("app_configuration").toObject();
        if (rows.size() != 1 || row.value("id").toString() != m_userId || value.value("client").toInt() != m_index)
            ++m_tally.mixedRows;
        else if (value != written(m_index, m_round))
            ++m_tally.lostRows;
    }

    const int m_index;
    const int m_rounds;
    const QUrl m_base;
    const QByteArray m_key;
    Tally &m_tally;
    QNetworkAccessManager m_network;
    QElapsedTimer m_timer;
    QByteArray m_accessToken;
    QString m_userId;
    int m_round = 0;
    bool m_failed = false;
};

// `values` is a copy, so sorting leaves the tally alone. The index is share × size rounded down
// and clamped: with 20 values, 0.5 picks index 10 and 0.99 picks index 19 (19.8 rounded down).
double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(share * values.size())));
}

// Runs every client's `step` at once and returns when all have finished, or false at the deadline.
template <typename Step>
bool runAll(const std::vector<std::unique_ptr<Client>> &clients, const QDeadlineTimer &deadline, Step step)
{
    QEventLoop loop;
    // Each finished signal lowers the count. The last one quits the loop with 0, and the deadline
    // exits it with 1.
    qsizetype running = clients.size();
    for (const auto &client : clients) {
        QObject::connect(client.get(), &Client::finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
    }
    // remainingTime() is what the shared deadline still allows, so the final check gets only what
    // the load left.
    QTimer::singleShot(int(deadline.remainingTime()), &loop, [&] { loop.exit(1); });
    for (const auto &client : clients)
        (client.get()->*step)();
    const bool ended = loop.exec() == 0;
    // The connections capture this call's locals by reference, so they end with the call.
    for (const auto &client : clients)
        QObject::disconnect(client.get(), &Client::finished, &loop, nullptr);
    return ended;
}

// A missing argument gives `fallback`. A present argument must be a whole number from 1 to
// `maximum`, so "0" or "x" gives nullopt.
std::optional<int> boundedArgument(const QStringList &arguments, qsizetype index, int fallback, int maximum)
{
    if (arguments.size() <= index)
        return fallback;
    bool ok = false;
    const int value = arguments.at(index).toInt(&ok);
    return ok && value >= 1 && value <= maximum ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Concurrent sign-ins, selects and upserts against a fresh local backend.");
    parser.addHelpOption();
    parser.addPositionalArgument("clients", "Clients at once, 1 to 500 (default 50).", "[clients]");
    parser.addPositionalArgument("rounds", "Upserts and selects per client, 1 to 1000 (default 20).", "[rounds]");
    parser.process(app);
    const auto clientCount = boundedArgument(parser.positionalArguments(), 0, 50, 500);
    const auto rounds = boundedArgument(parser.positionalArguments(), 1, 20, 1000);
    // showHelp prints the help and exits with status 2.
    if (!clientCount || !rounds)
        parser.showHelp(2);

    LocalBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(backend.errorString()));
        return 1;
    }
    Tally tally;
    std::vector<std::unique_ptr<Client>> clients;
    for (int index = 0; index < *clientCount; ++index)
        clients.push_back(std::make_unique<Client>(index, *rounds, backend, tally));

    // Started before the load, so the final check shares the same time limit.
    const QDeadlineTimer deadline(timeLimitMs);
    QElapsedTimer wall;
    wall.start();
    const bool loaded = runAll(clients, deadline, &Client::start);
    // Only the load phase is measured, not the final check.
    const double seconds = wall.nsecsElapsed() / 1e9;
    // The final check runs only when the load ended before the deadline.
    const bool verified = loaded && runAll(clients, deadline, &Client::verify);
    if (!verified)
        std::fprintf(stderr, "the run did not end within %d s\n", timeLimitMs / 1000);

    qsizetype requests = 0;
    std::printf("%d clients, %d rounds each, a sign-in every %d rounds\n", *clientCount, *rounds, signInEvery);
    for (const Operation operation : timedOperations) {
        const QList<double> &times = tally.milliseconds[operation];
        // The request count sums the timed operations only, which leaves out the final check.
        requests += times.size();
        std::printf("%-8s %6lld calls   p50 %7.1f ms   p99 %7.1f ms\n", operationName(operation),
                    static_cast<long long>(times.size()), percentile(times, 0.5), percentile(times, 0.99));
    }
    std::printf("%lld requests in %.2f s: %.0f requests per second\n", static_cast<long long>(requests), seconds,
                requests / seconds);
    std::printf("errors %d, lost rows %d, mixed rows %d\n", tally.errors, tally.lostRows, tally.mixedRows);
    return loaded && verified && tally.errors == 0 && tally.lostRows == 0 && tally.mixedRows == 0 ? 0 : 1;
}

#include "backendload.moc"
