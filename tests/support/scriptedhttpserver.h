#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP server on loopback that gives every request the same scripted
// answer, or holds the requests unanswered until the test lets them have one. For answers a real account service never
// gives (a gateway relay error, a hanging server, malformed bodies).
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool hang = false; // read the request, never answer (unless answerHeld() is called)
    };

    explicit ScriptedHttpServer(QObject *parent = nullptr);

    bool listen();
    QUrl url() const;
    void setAnswer(const Answer &answer) { m_answer = answer; }
    // Gives the requests a hanging answer held back the answer set now.
    void answerHeld();
    // The raw requests received (head and body).
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void respond(QTcpSocket *socket);

    QTcpServer m_server;
    Answer m_answer;
    QList<QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_held;
};
