/*
 * Tests SingleInstance, which lets one running process own a local socket name and lets later
 * starts ask it to reopen its window with a launch token, run a named action, or reload
 * preferences. The owner answers from the event loop of its own thread, so a request from that
 * same thread would block unanswered; requests are therefore sent from a worker thread while the
 * test thread serves events in QTest::qWaitFor. init gives each test function and data row its own
 * socket path inside a temporary directory, so no test meets a socket left by the previous one.
 * Leftover sockets are made with raw POSIX bind, leaving a file with no listener. Results are
 * compared as Answer and Start values.
 */
#include "platform/singleinstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// Registering these lets them be used as QTest data columns and compared with QCOMPARE.
Q_DECLARE_METATYPE(SingleInstance::Answer)
Q_DECLARE_METATYPE(SingleInstance::Start)

namespace {

// Requests block until answered, and the instance answers from this thread's
// event loop: so they are sent from another thread.
SingleInstance::Answer sendWhileServing(const std::function<SingleInstance::Answer()> &request)
{
    // Starts as none, so a thread that never ran the request reports none.
    SingleInstance::Answer answer = SingleInstance::Answer::none;
    QThread *thread = QThread::create([&] { answer = request(); });
    thread->start();
    // qWaitFor processes this thread's events while waiting, which is what lets the instance
    // answer; 10000 ms bounds the wait.
    const bool finished = QTest::qWaitFor([&] { return thread->isFinished(); }, 10000);
    // If the request has not returned in time, block until it does, so the thread is not deleted
    // while running and the captured answer stays in scope.
    if (!finished)
        thread->wait();
    delete thread;
    return answer;
}

// A socket file nobody listens on, as a killed instance leaves it.
bool makeStaleSocket(const QString &path)
{
    // Binding creates the socket file; closing the descriptor without listen leaves the file
    // behind with nothing accepting connections.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    // qstrncpy truncates to fit sun_path and terminates the string; temporary-directory paths are
    // expected to fit.
    qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
    // Fails if the path already exists or cannot be bound, which callers turn into a test failure.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so the counter yields tintora1.socket,
    // tintora2.socket and so on.
    void init() { m_name = m_dir.filePath(QStringLiteral("tintora%1.socket").arg(++m_count)); }

    void requests_data();
    void requests();
    void reopenCarriesTheLaunchToken_data();
    void reopenCarriesTheLaunchToken();
    void nobodyListening();
    void secondInstanceDoesNotListen();
    void replacesStaleSocket();
    void busyInstanceKeepsItsName();
    void busyInstanceIsNotNobody();
    void start_data();
    void start();
    void garbageIsRefused();
    void defaultNameFollowsRuntimeFolder();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_name;
    int m_count = 0;
};

void TestSingleInstance::requests_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<SingleInstance::Answer>("answer");
    // Only action names that ShortcutTypes knows are accepted, matched case-sensitively; an
    // argument holding a line break is refused as a whole, so its second line is not run as a
    // reopen.
    QTest::newRow("reopen") << "reopen" << QString() << SingleInstance::Answer::accepted;
    QTest::newRow("shortcuts changed") << "shortcuts" << QString() << SingleInstance::Answer::accepted;
    QTest::newRow("action") << "action"
                            << "myPalette5" << SingleInstance::Answer::accepted;
    QTest::newRow("unknown action") << "action"
                                    << "paint" << SingleInstance::Answer::refused;
    QTest::newRow("name in other case") << "action"
                                        << "ForegroundColor" << SingleInstance::Answer::refused;
    QTest::newRow("two lines") << "action"
                               << "slot1\nreopen" << SingleInstance::Answer::refused;
}

void TestSingleInstance::requests()
{
    QFETCH(QString, kind);
    QFETCH(QString, argument);
    QFETCH(SingleInstance::Answer, answer);

    SingleInstance instance(m_name);
    QVERIFY(instance.listen());
    QSignalSpy reopen(&instance, &SingleInstance::reopenRequested);
    QSignalSpy action(&instance, &SingleInstance::actionRequested);
    QSignalSpy shortcuts(&instance, &SingleInstance::preferencesChanged);

    const QString name = m_name;
    const auto got = sendWhileServing([&] {
        if (kind == u"reopen")
            return SingleInstance::requestReopen(name);
        if (kind == u"shortcuts")
            return SingleInstance::announcePreferencesChanged(name);
        return SingleInstance::requestAction(argument, name);
    });
    QCOMPARE(got, answer);
    // The one signal matching the kind fires, and only on accepted; a refused request emits
    // nothing.
    const bool accepted = answer == SingleInstance::Answer::accepted;
    QCOMPARE(reopen.size(), int(accepted && kind == u"reopen"));
    QCOMPARE(shortcuts.size(), int(accepted && kind == u"shortcuts"));
    QCOMPARE(action.size(), int(accepted && kind == u"action"));
    // The action signal carries the name unchanged as its first argument.
    if (!action.isEmpty())
        QCOMPARE(action.first().first().toString(), argument);
}

void TestSingleInstance::reopenCarriesTheLaunchToken_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("none") << QByteArray() << QByteArray();
    // A token of one printable ASCII word passes byte for byte to reopenRequested.
    QTest::newRow("X11 startup id") << QByteArray("host-1234-56789-tintora-0_TIME4242")
                                    << QByteArray("host-1234-56789-tintora-0_TIME4242");
    QTest::newRow("activation token") << QByteArray("gnome-shell/Tintora/2222-3-host_TIME99")
                                      << QByteArray("gnome-shell/Tintora/2222-3-host_TIME99");
    // Not one printable word: the window still comes back, without it.
    QTest::newRow("two words") << QByteArray("a b") << QByteArray();
    QTest::newRow("line break") << QByteArray("a\nreopen") << QByteArray();
    QTest::newRow("control character") << QByteArray("a\x01b") << QByteArray();
    QTest::newRow("beyond ASCII") << QByteArray("caf\xc3\xa9") << QByteArray();
    // A single word of 300 bytes is still dropped, for its length.
    QTest::newRow("too long") << QByteArray(300, 't') << QByteArray();
}

void TestSingleInstance::reopenCarriesTheLaunchToken()
{
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, received);
    SingleInstance instance(m_name);
    QVERIFY(instance.listen());
    QSignalSpy reopen(&instance, &SingleInstance::reopenRequested);
    const QString name = m_name;
    // 2000 is the request's wait limit; the reopen is accepted whatever the token, so rows differ
    // only in the bytes forwarded.
    QCOMPARE(sendWhileServing([&] { return SingleInstance::requestReopen(name, 2000, token); }),
             SingleInstance::Answer::accepted);
    QCOMPARE(reopen.size(), 1);
    QCOMPARE(reopen.first().first().toByteArray(), received);
}

void TestSingleInstance::nobodyListening()
{
    // With no socket file, and again with a file nobody listens on, a request returns none; 500 ms
    // keeps the wait short.
    QCOMPARE(SingleInstance::requestReopen(m_name, 500), SingleInstance::Answer::none);
    QVERIFY(makeStaleSocket(m_name));
    QCOMPARE(SingleInstance::requestAction(QStringLiteral("slot1"), m_name, 500), SingleInstance::Answer::none);
}

void TestSingleInstance::secondInstanceDoesNotListen()
{
    SingleInstance first(m_name);
    QVERIFY(first.listen());
    QSignalSpy reopen(&first, &SingleInstance::reopenRequested);

    // Starts true so the check fails if the thread never sets it.
    bool secondListened = true;
    const QString name = m_name;
    // The second instance tries to listen on another thread; it must return false while the first
    // holds the name and leave the name to it.
    QThread *thread = QThread::create([&] {
        SingleInstance second(name);
        secondListened = second.listen();
    });
    thread->start();
    QVERIFY(QTest::qWaitFor([&] { return thread->isFinished(); }, 10000));
    delete thread;
    QVERIFY(!secondListened);

    // The first one still answers.
    QCOMPARE(sendWhileServing([&] { return SingleInstance::requestReopen(name); }), SingleInstance::Answer::accepted);
    QCOMPARE(reopen.size(), 1);
}

void TestSingleInstance::replacesStaleSocket()
{
    // A leftover socket file with no listener is replaced by listen instead of making it fail.
    QVERIFY(makeStaleSocket(m_name));
    SingleInstance instance(m_name);
    QVERIFY(instance.listen());
    const QString name = m_name;
    QCOMPARE(sendWhileServing([&] { return SingleInstance::requestReopen(name); }), SingleInstance::Answer::accepted);
}

// An instance whose event loop is held up (here: this thread, which does not
// serve while the second one tries) leaves its connections queued; once the
// queue is full, a connection waits instead of being taken. That instance
// still runs: a second one must not put its own socket in its place.
void TestSingleInstance::busyInstanceKeepsItsName()
{
    SingleInstance first(m_name);
    QVERIFY(first.listen());
    QSignalSpy reopen(&first, &SingleInstance::reopenRequested);
    // Connections are opened until one does not connect at once, meaning the pending queue is full
    // while this thread does not serve; the cap of 100 ends the loop if it never fills, which the
    // check below reports.
    std::vector<std::unique_ptr<QLocalSocket>> queued;
    for (int i = 0; i < 100; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(m_name);
        const bool connected = socket->state() == QLocalSocket::ConnectedState;
        queued.push_back(std::move(socket));
        if (!connected)
            break;
    }
    QVERIFY2(queued.back()->state() != QLocalSocket::ConnectedState, "the instance's queue never filled");

    bool secondListened = true;
    const QString name = m_name;
    // listen must treat the name as in use even though connecting to it does not succeed right
    // now.
    QThread *thread = QThread::create([&] {
        SingleInstance second(name);
        secondListened = second.listen();
    });
    thread->start();
    thread->wait();
    delete thread;
    QVERIFY(!secondListened);

    // Once it gets to them, the first one answers on its name again.
    queued.clear();
    QCOMPARE(sendWhileServing([&] { return SingleInstance::requestReopen(name); }), SingleInstance::Answer::accepted);
    QCOMPARE(reopen.size(), 1);
}

// Asked while its thread does not serve, an instance cannot answer; it still
// runs, which is not the same as none running.
void TestSingleInstance::busyInstanceIsNotNobody()
{
    SingleInstance instance(m_name);
    QVERIFY(instance.listen());
    // The test thread blocks in wait without serving events, so the 200 ms request gets no reply;
    // unanswered must stay distinct from none.
    SingleInstance::Answer answer = SingleInstance::Answer::none;
    const QString name = m_name;
    QThread *thread = QThread::create(
        [&] { answer = SingleInstance::requestAction(QStringLiteral("slot1"), name, 200); });
    thread->start();
    thread->wait();
    delete thread;
    QCOMPARE(answer, SingleInstance::Answer::unanswered);
}

// A start becomes the instance when none runs or the last one died (its
// socket left behind). While the first instance is held up (its thread does
// not serve for `busyMs`, or not until the start has given up: -1), the
// start waits for its one answer: the window comes back once, and no second
// instance listens.
void TestSingleInstance::start_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<SingleInstance::Start>("started");
    QTest::addColumn<int>("reopens");
    // Columns: how the first instance is set up, how long the test thread stays away from its
    // event loop, the start's wait limit, the expected Start and how many reopens the first
    // instance should see.
    QTest::newRow("none runs") << "none" << 0 << 2000 << SingleInstance::Start::listening << 0;
    QTest::newRow("first died") << "died" << 0 << 2000 << SingleInstance::Start::listening << 0;
    QTest::newRow("first answers") << "runs" << 0 << 2000 << SingleInstance::Start::handedOver << 1;
    // Longer than a start used to wait before asking again, and then
    // running as a second instance nobody could reach.
    QTest::newRow("first busy") << "runs" << 2500 << 10000 << SingleInstance::Start::handedOver << 1;
    // -1 means the test thread does not serve until the start has given up after 300 ms, so no
    // reopen arrives and the start reports noAnswer.
    QTest::newRow("first silent") << "runs" << -1 << 300 << SingleInstance::Start::noAnswer << 0;
}

void TestSingleInstance::start()
{
    QFETCH(QString, first);
    QFETCH(int, busyMs);
    QFETCH(int, timeoutMs);
    QFETCH(SingleInstance::Start, started);
    QFETCH(int, reopens);

    SingleInstance running(m_name);
    const bool firstRuns = first == u"runs";
    // For "none" the instance is built but never listens, so the start finds no socket file.
    if (firstRuns)
        QVERIFY(running.listen());
    if (first == u"died")
        QVERIFY(makeStaleSocket(m_name));
    QSignalSpy reopen(&running, &SingleInstance::reopenRequested);
    // start is expected to forward this token with its reopen request, checked below against the
    // first signal's argument.
    const QByteArray token = "launcher-7-host-tintora-0_TIME7";
    SingleInstance::Start result = SingleInstance::Start::noAnswer;
    const QString name = m_name;
    QThread *thread = QThread::create([&] {
        SingleInstance second(name);
        result = second.start(token, timeoutMs);
    });
    thread->start();
    // For busyMs of 0 or more the thread sleeps without serving, then serves in qWaitFor; the
    // start must still be waiting for its answer when serving resumes.
    if (busyMs < 0) {
        thread->wait();
    } else {
        QThread::msleep(ulong(busyMs));
        QVERIFY(QTest::qWaitFor([&] { return thread->isFinished(); }, 15000));
    }
    delete thread;
    QCOMPARE(result, started);
    QCOMPARE(reopen.size(), reopens);
    if (reopens > 0)
        QCOMPARE(reopen.first().first().toByteArray(), token);

    // The name still leads to the first instance.
    if (firstRuns) {
        QCOMPARE(sendWhileServing([&] { return SingleInstance::requestAction(QStringLiteral("slot1"), name); }),
                 SingleInstance::Answer::accepted);
    }
}

void TestSingleInstance::garbageIsRefused()
{
    SingleInstance instance(m_name);
    QVERIFY(instance.listen());
    QSignalSpy action(&instance, &SingleInstance::actionRequested);

    QSignalSpy reopen(&instance, &SingleInstance::reopenRequested);
    // Oversized input without a newline, an empty line, a non-UTF-8 action, reopen with two words
    // and reopen with an empty token must each get "refused\n" on their own connection.
    for (const QByteArray &garbage : {QByteArray(4096, 'x'), QByteArray("\n"), QByteArray("action \xff\xfe\n"),
                                      QByteArray("reopen two words\n"), QByteArray("reopen \n")}) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(garbage);
        QByteArray reply;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Reads accumulate until a newline, since the reply may arrive in parts.
                reply += socket.readAll();
                return reply.contains('\n');
            },
            5000));
        QCOMPARE(reply, QByteArray("refused\n"));
    }
    // Refused input emits neither signal.
    QCOMPARE(action.size(), 0);
    QCOMPARE(reopen.size(), 0);

    // Still serving afterwards.
    const QString name = m_name;
    QCOMPARE(sendWhileServing([&] { return SingleInstance::requestAction(QStringLiteral("slot2"), name); }),
             SingleInstance::Answer::accepted);
    QCOMPARE(action.size(), 1);
}

void TestSingleInstance::defaultNameFollowsRuntimeFolder()
{
    // Saved so the variable can be restored at the end.
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    // With an existing runtime folder the socket is tintora.socket directly inside it.
    QCOMPARE(SingleInstance::defaultServerName(), m_dir.filePath(QStringLiteral("tintora.socket")));
    // A runtime folder that does not exist makes the name fall back to the temporary directory,
    // with the user id in the file name.
    qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("missing")).toUtf8());
    QCOMPARE(SingleInstance::defaultServerName(),
             QDir::tempPath() + QStringLiteral("/tintora-%1.socket").arg(::getuid()));
    qputenv("XDG_RUNTIME_DIR", previous);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
