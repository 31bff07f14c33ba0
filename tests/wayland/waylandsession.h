#pragma once

#include "support/runtool.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>

// What a test sees of the session run-under-wayland.sh started: the
// compositor's windows (through swaymsg), the pointer, the clipboard, the
// notification bubbles and the processes the portals run.
namespace WaylandSession {

// Whether this runs inside the harness's session.
inline bool running()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("SWAYSOCK")
        && !qEnvironmentVariableIsEmpty("TINTORA_VIRTUAL_POINTER");
}

// The solid colour the desktop shows around the windows, as #RRGGBB.
inline QString background() { return qEnvironmentVariable("TINTORA_TEST_BACKGROUND"); }

// The compositor's windows that `matches` accepts, as sway describes them
// (name, app_id, pid, shell, visible, rect, ...).
template <typename Matches>
QList<QJsonObject> windowsWhere(Matches matches)
{
    QList<QJsonObject> found;
    const auto tree = runTool(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!tree)
        return found;
    QList<QJsonObject> pending{QJsonDocument::fromJson(*tree).object()};
    while (!pending.isEmpty()) {
        const QJsonObject node = pending.takeLast();
        if (matches(node))
            found << node;
        for (const auto *children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
                pending << child.toObject();
        }
    }
    return found;
}

// The compositor's windows of one process.
inline QList<QJsonObject> windowsOf(qint64 pid)
{
    return windowsWhere(
        [pid](const QJsonObject &node) { return node.value(QStringLiteral("pid")).toInteger() == pid; });
}

// The environment of an app started in the session: a home and
// configuration folder of its own.
inline QProcessEnvironment appEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    return environment;
}

// Ends an app the test started, if it still runs.
inline void stopApp(QProcess &app)
{
    if (app.state() == QProcess::NotRunning)
        return;
    app.terminate();
    if (!app.waitForFinished(5000))
        app.kill();
}

// Moves the session's pointer there and clicks; whether the compositor took it.
inline bool clickAt(QPoint point)
{
    return runTool(qEnvironmentVariable("TINTORA_VIRTUAL_POINTER"),
                   {QStringLiteral("click"), QString::number(point.x()), QString::number(point.y())})
        .has_value();
}

// Whether a process of this name runs in this session (slurp, started by the
// portal to let the user point at the screen); sessions of other tests may
// run beside it, as the same user.
inline bool processRuns(const QByteArray &name)
{
    const QByteArray session = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : pids) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name && environment.open(QIODevice::ReadOnly)
            && environment.readAll().split('\0').contains(session))
            return true;
    }
    return false;
}

// The clipboard's text, or nothing when it holds none.
inline QByteArray clipboard()
{
    return runTool(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}).value_or(QByteArray());
}

// What the screen shows in `area` (global coordinates), as grim reads it.
inline QImage screenshot(const QRect &area)
{
    const QString geometry =
        QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    const auto png = runTool(QStringLiteral("grim"), {QStringLiteral("-g"), geometry, QStringLiteral("-")});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The notification server's own calls (mako's, as makoctl makes them).
inline QDBusMessage notificationsCall(const QString &method)
{
    return QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/fr/emersion/Mako"),
        QStringLiteral("fr.emersion.Mako"), method));
}

// The summaries of the bubbles the notification server shows, newest first.
inline QStringList notifications()
{
    QStringList summaries;
    const QDBusMessage reply = notificationsCall(QStringLiteral("ListNotifications"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("(no answer: %1)").arg(reply.errorMessage())};
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QVariantMap bubble;
        list >> bubble;
        summaries << bubble.value(QStringLiteral("summary")).toString();
    }
    list.endArray();
    return summaries;
}

inline bool dismissNotifications()
{
    return notificationsCall(QStringLiteral("DismissAllNotifications")).type() == QDBusMessage::ReplyMessage;
}

} // namespace WaylandSession
