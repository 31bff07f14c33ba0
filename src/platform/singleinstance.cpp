#include "singleinstance.h"

#include "platform/shortcuttype.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <algorithm>
#include <unistd.h>

namespace {

const QByteArray reopenRequest = "reopen";
// "reopen TOKEN": a second start that came with a launch token.
const QByteArray reopenPrefix = "reopen ";
const QByteArray actionPrefix = "action ";
const QByteArray preferencesChangedRequest = "preferencesChanged";
// What a command line of the previous version sends after recording keys.
const QByteArray shortcutsChangedRequest = "shortcutsChanged";
// Answered with the names after "ok", separated by spaces.
const QByteArray shortcutConflictsRequest = "shortcutConflicts";
const QByteArray acceptedReply = "ok\n";
const QByteArray refusedReply = "refused\n";
// Requests are a few words; anything longer is not from Tintora.
constexpr qsizetype maxRequestLength = 256;

// Startup ids and activation tokens are one word of printable ASCII.
bool isLaunchToken(QByteArrayView token)
{
    return !token.isEmpty() && token.size() <= maxRequestLength - reopenPrefix.size()
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Whether a connection failed because nobody listens on the name. Any other
// failure (a full queue of connections) means an instance runs but is busy.
bool nobodyListens(const QLocalSocket &socket)
{
    return socket.error() == QLocalSocket::ServerNotFoundError
        || socket.error() == QLocalSocket::ConnectionRefusedError;
}

} // namespace

SingleInstance::SingleInstance(QObject *parent) : SingleInstance(defaultServerName(), parent) { }

SingleInstance::SingleInstance(const QString &serverName, QObject *parent) : QObject(parent), m_serverName(serverName)
{ }

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/tintora.socket");
    return QDir::tempPath() + QStringLiteral("/tintora-%1.socket").arg(::getuid());
}

bool SingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    // Two instances starting together must not both find the name free and
    // then both listen.
    QLockFile lock(m_serverName + QStringLiteral(".lock"));
    lock.tryLock(2000);

    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    // Only a name nobody listens on is taken: an instance too busy to take
    // the connection still runs, and would be left unreachable.
    if (probe.waitForConnected(500) || !nobodyListens(probe))
        return false;

    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answers on a socket that is still there: an instance that died
    // left it behind.
    if (!server->listen(m_serverName)
        && !(server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(m_serverName)
             && server->listen(m_serverName))) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        const qsizetype end = socket->peek(maxRequestLength + 1).indexOf('\n');
        if (end < 0) {
            if (socket->bytesAvailable() > maxRequestLength) {
                socket->write(refusedReply);
                socket->disconnectFromServer();
            }
            return;
        }
        const QByteArray request = socket->read(end + 1).chopped(1);
        // Only one request per connection: what follows is ignored.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        const bool accepted = handle(request);
        if (request == shortcutConflictsRequest)
            socket->write(conflictsReply());
        else
            socket->write(accepted ? acceptedReply : refusedReply);
        socket->flush();
        socket->disconnectFromServer();
        if (accepted) {
            if (request == reopenRequest)
                emit reopenRequested({});
            else if (request.startsWith(reopenPrefix))
                emit reopenRequested(request.mid(reopenPrefix.size()));
            else if (request == preferencesChangedRequest || request == shortcutsChangedRequest)
                emit preferencesChanged();
            else if (request.startsWith(actionPrefix))
                emit actionRequested(QString::fromUtf8(request.mid(actionPrefix.size())));
        }
    });
}

bool SingleInstance::handle(const QByteArray &request)
{
    if (request == reopenRequest || request == preferencesChangedRequest || request == shortcutsChangedRequest
        || request == shortcutConflictsRequest)
        return true;
    if (request.startsWith(reopenPrefix))
        return isLaunchToken(QByteArrayView(request).sliced(reopenPrefix.size()));
    return request.startsWith(actionPrefix)
        && ShortcutTypes::fromName(QString::fromUtf8(request.mid(actionPrefix.size()))).has_value();
}

QByteArray SingleInstance::conflictsReply() const
{
    QByteArray reply = acceptedReply.chopped(1);
    for (const QString &name : m_conflicts ? m_conflicts() : QStringList())
        reply += ' ' + name.toUtf8();
    return reply + '\n';
}

std::optional<QByteArray> SingleInstance::exchange(const QByteArray &request, const QString &serverName, int timeoutMs,
                                                   bool *reached)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    const bool connected = socket.waitForConnected(timeoutMs);
    if (reached)
        *reached = connected || !nobodyListens(socket);
    if (!connected)
        return std::nullopt;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    reply += socket.readAll();
    // One line, and nothing after it.
    if (!reply.endsWith('\n') || reply.indexOf('\n') != reply.size() - 1)
        return std::nullopt;
    return reply.chopped(1);
}

SingleInstance::Answer SingleInstance::send(const QByteArray &request, const QString &serverName, int timeoutMs)
{
    // A line break would end the request early and make it another one.
    if (request.contains('\n'))
        return Answer::refused;
    bool reached = false;
    const std::optional<QByteArray> reply = exchange(request, serverName, timeoutMs, &reached);
    if (reply && *reply + '\n' == acceptedReply)
        return Answer::accepted;
    if (reply && *reply + '\n' == refusedReply)
        return Answer::refused;
    return reached ? Answer::unanswered : Answer::none;
}

SingleInstance::Answer SingleInstance::requestReopen(const QString &serverName, int timeoutMs,
                                                     const QByteArray &launchToken)
{
    if (isLaunchToken(launchToken)) {
        const Answer answer = send(reopenPrefix + launchToken, serverName, timeoutMs);
        // An instance from before tokens were handed over takes the plain
        // request. One that has not answered yet still has the first: asking
        // again would bring its window back twice.
        if (answer != Answer::refused)
            return answer;
    }
    return send(reopenRequest, serverName, timeoutMs);
}

SingleInstance::Start SingleInstance::start(const QByteArray &launchToken, int timeoutMs)
{
    // Asking first costs no lock when a Tintora runs, as it mostly does.
    Answer answer = requestReopen(m_serverName, timeoutMs, launchToken);
    if (answer == Answer::none) {
        if (listen())
            return Start::listening;
        // Another Tintora started at the same moment and took the name first.
        answer = requestReopen(m_serverName, timeoutMs, launchToken);
    }
    return answer == Answer::accepted ? Start::handedOver : Start::noAnswer;
}

SingleInstance::Answer SingleInstance::requestAction(const QString &name, const QString &serverName, int timeoutMs)
{
    return send(actionPrefix + name.toUtf8(), serverName, timeoutMs);
}

SingleInstance::Answer SingleInstance::announcePreferencesChanged(const QString &serverName, int timeoutMs)
{
    return send(preferencesChangedRequest, serverName, timeoutMs);
}

std::optional<QStringList> SingleInstance::requestShortcutConflicts(const QString &serverName, int timeoutMs)
{
    const std::optional<QByteArray> reply = exchange(shortcutConflictsRequest, serverName, timeoutMs);
    QList<QByteArray> words = reply ? reply->split(' ') : QList<QByteArray>();
    // An instance from before the question refuses it.
    if (words.isEmpty() || words.takeFirst() + '\n' != acceptedReply)
        return std::nullopt;
    QStringList names;
    for (const QByteArray &word : std::as_const(words)) {
        if (ShortcutTypes::fromName(QString::fromUtf8(word)))
            names << QString::fromUtf8(word);
    }
    return names;
}
