#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One Tintora per user: the running instance listens on a local socket, and a
// second start (or the command line) hands it a request instead of starting
// anew. A request is one line; the instance answers "ok" (with what was asked
// for after it, if anything) or "refused".
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        none, // no instance runs: nobody listens on the name
        accepted,
        refused, // an instance answered but did not take the request
        unanswered, // an instance runs but gave no answer in time (it is busy)
    };

    // What a start of the desktop app became.
    enum class Start {
        listening, // the first instance: it answers requests now
        handedOver, // the running instance took the request to bring its window back
        noAnswer, // an instance runs but did not take that request in time
    };

    explicit SingleInstance(QObject *parent = nullptr);
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR/tintora.socket, or /tmp/tintora-UID.socket without a
    // runtime folder.
    static QString defaultServerName();
    QString serverName() const { return m_serverName; }

    // Starts answering requests. False when another instance holds the name
    // already, busy or not; a socket left behind by a process that died is
    // replaced.
    bool listen();

    // A start of the desktop app: hands the launch over to the running
    // instance, waiting up to `timeoutMs` for a busy one to answer, or starts
    // listening when none runs. Never listens beside a running instance.
    Start start(const QByteArray &launchToken, int timeoutMs);

    // Requests to the running instance; they wait at most `timeoutMs`.
    // `launchToken` is the desktop's token for this start (an X11 startup id
    // or a Wayland activation token), for the window the instance brings
    // back; one that is not a single word of printable ASCII is left out.
    static Answer requestReopen(const QString &serverName = defaultServerName(), int timeoutMs = 2000,
                                const QByteArray &launchToken = {});
    // `name` is one of the twelve shortcut names; one with a line break is
    // refused without being sent.
    static Answer requestAction(const QString &name, const QString &serverName = defaultServerName(),
                                int timeoutMs = 2000);
    // The preferences file changed (shortcuts, the library): the running
    // instance reads it again rather than write its older values back.
    static Answer announcePreferencesChanged(const QString &serverName = defaultServerName(), int timeoutMs = 2000);
    // The shortcut names whose keys another program holds, as the running
    // instance found them; nothing when no instance (or one that cannot
    // tell) answered.
    static std::optional<QStringList> requestShortcutConflicts(const QString &serverName = defaultServerName(),
                                                               int timeoutMs = 2000);

    // What this instance answers when asked for the shortcuts another
    // program holds; none until it is set.
    void setShortcutConflicts(std::function<QStringList()> conflicts) { m_conflicts = std::move(conflicts); }

signals:
    // `launchToken` is empty when the start came with none.
    void reopenRequested(const QByteArray &launchToken);
    void actionRequested(const QString &name);
    // Another process changed the preferences file.
    void preferencesChanged();

private:
    static Answer send(const QByteArray &request, const QString &serverName, int timeoutMs);
    // The reply's one line without its line break; nothing without one.
    // `reached` tells whether an instance holds the name, answering or not.
    static std::optional<QByteArray> exchange(const QByteArray &request, const QString &serverName, int timeoutMs,
                                              bool *reached = nullptr);
    void serve(QLocalSocket *socket);
    bool handle(const QByteArray &request);
    QByteArray conflictsReply() const;

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    std::function<QStringList()> m_conflicts;
};
