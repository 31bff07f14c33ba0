#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// How a portal request ended: the Response signal's code and results.
struct PortalResponse {
    // 0 done; 1 the user cancelled; 2 ended otherwise, also when the call
    // itself failed.
    uint code = 2;
    QVariantMap results;
    // The call's own error, when it failed before any request was made: its
    // message and its D-Bus name (org.freedesktop.DBus.Error.UnknownMethod
    // where the portal lacks the interface).
    QString error;
    QString errorName;

    bool succeeded() const { return code == 0; }
    bool cancelled() const { return code == 1; }
    // Why `method` did not succeed, for a log line or a report.
    QString failure(const QString &method) const;
};

// One call of a desktop portal method that answers later, through the
// Response signal of an org.freedesktop.portal.Request object. The object's
// path follows from our bus name and a token of our choosing, so the answer
// is listened for before the call can cause it.
class PortalRequest : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const PortalResponse &)>;

    // Calls `method` of the portal's `interface` with `arguments` followed by
    // `options`, to which the request's handle_token is added. `done` runs
    // once, on the main thread, unless `context` is gone by then.
    static void send(const QDBusConnection &bus, const QString &interface, const QString &method,
                     const QVariantList &arguments, QVariantMap options, QObject *context, Done done);

    // A fresh token for a handle_token or session_handle_token option.
    static QString newToken();

    ~PortalRequest() override;

private slots:
    void response(uint code, const QVariantMap &results);

private:
    PortalRequest(const QDBusConnection &bus, QObject *context, Done done);

    void listenOn(const QString &requestPath);
    void stopListening();
    void finish(const PortalResponse &response);

    QDBusConnection m_bus;
    QString m_requestPath;
    Done m_done;
};
