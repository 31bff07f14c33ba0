/*
 * Shows a main window whose tutorial sheet opens, then reads sway's tree to check the stacking.
 * The check passes when the sheet is the topmost of this process's floating windows and also holds
 * the keyboard. stackOfThisProcess walks the whole tree each time it is called, so it can be
 * retried until the compositor catches up.
 */
#include "support/mainwindowfixture.h"
#include "waylandsession.h"
#include "windows/tutorialview.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>

namespace {

// This process's windows in the compositor's stacking order of floating
// windows, bottom first, by title; the focused one apart.
struct Stack {
    QStringList floating;
    QString focused;
};

Stack stackOfThisProcess()
{
    Stack stack;
    const auto tree = runTool(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    // A failed swaymsg gives an empty stack, which the retrying checks simply poll past.
    if (!tree)
        return stack;
    const qint64 pid = QCoreApplication::applicationPid();
    QList<QJsonObject> pending{QJsonDocument::fromJson(*tree).object()};
    while (!pending.isEmpty()) {
        const QJsonObject node = pending.takeFirst();
        for (const QJsonValue &child : node.value(QStringLiteral("floating_nodes")).toArray()) {
            const QJsonObject window = child.toObject();
            // Nodes without a pid read as 0 and never match this process.
            if (window.value(QStringLiteral("pid")).toInteger() == pid)
                stack.floating << window.value(QStringLiteral("name")).toString();
        }
        if (node.value(QStringLiteral("focused")).toBool() && node.value(QStringLiteral("pid")).toInteger() == pid)
            stack.focused = node.value(QStringLiteral("name")).toString();
        // Both child lists are queued, so floating windows nested at any depth are reached.
        for (const auto *children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
                pending << child.toObject();
        }
    }
    return stack;
}

} // namespace

// The onboarding sheet on a real compositor (headless sway): above the
// window it blocks, with the keyboard.
class TestWaylandSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!WaylandSession::running())
            QSKIP("runs in the session tests/wayland/run-under-wayland.sh starts");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void sheetIsAboveItsWindow()
    {
        MainWindowFixture w;
        // Set before show(); with them the window goes on to open its tutorial view, which the
        // next line waits for.
        w.desktop.throughPortal = true;
        w.desktop.captureAllowed = false;
        w.window.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.window.tutorialView(), 10000);
        const QString sheet = w.window.tutorialView()->windowTitle();
        // Two floating windows, the main window and the sheet, before the order means anything.
        QTRY_COMPARE_WITH_TIMEOUT(stackOfThisProcess().floating.size(), 2, 10000);
        const Stack stack = stackOfThisProcess();
        // The list runs bottom first, so last is the top of the stack.
        QCOMPARE(stack.floating.last(), sheet);
        QCOMPARE(stack.focused, sheet);
    }
};

QTEST_MAIN(TestWaylandSheet)
#include "tst_waylandsheet.moc"
