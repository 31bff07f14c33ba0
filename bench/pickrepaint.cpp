// Time from a pick changing the picker state to the last open view having
// repainted: the main window, the tray panel and the tray icon, all shown,
// on an X server (bench/pick-repaint.sh starts one). 100 picks of distinct
// colours; prints the median and the worst.

#include "app/tintoraapp.h"
#include "app/trayiconcontroller.h"
#include "main/mainwindow.h"
#include "main/traypanel.h"
#include "picking/colorpickerlogic.h"
#include "picking/historymanager.h"
#include "platform/desktop/desktopservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int picks = 100;

// Notes when each watched top-level window has finished a repaint: an
// update request to a top-level paints its widgets and flushes them to the
// server before it returns.
class RepaintClock : public QApplication
{
public:
    using QApplication::QApplication;

    QSet<QWidget *> watched;
    QSet<QWidget *> repainted;
    QElapsedTimer clock;
    qint64 lastRepaint = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool update = event->type() == QEvent::UpdateRequest;
        const bool result = QApplication::notify(receiver, event);
        if (update) {
            auto *widget = qobject_cast<QWidget *>(receiver);
            if (widget && watched.contains(widget)) {
                repainted.insert(widget);
                lastRepaint = clock.nsecsElapsed();
            }
        }
        return result;
    }
};

QWidget *trayIconWindow(const QList<QWidget *> &known)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !known.contains(widget)
            && QByteArray(widget->metaObject()->className()).contains("SystemTray"))
            return widget;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication::setApplicationName(QStringLiteral("Tintora"));
    RepaintClock app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    TintoraApp tintora(createDesktopServices());
    tintora.start();
    MainWindow *window = tintora.mainWindow();
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "pick-repaint: the main window did not show\n");
        return 1;
    }
    tintora.tray()->togglePanel();
    TrayPanel *panel = tintora.tray()->panel();
    if (!panel || !QTest::qWaitForWindowExposed(panel)) {
        std::fprintf(stderr, "pick-repaint: the tray panel did not show\n");
        return 1;
    }
    QWidget *icon = nullptr;
    QTest::qWaitFor([&] { return (icon = trayIconWindow({window, panel})) != nullptr; }, 5000);
    app.watched = {window, panel};
    if (icon)
        app.watched.insert(icon);
    QTest::qWait(300);

    QList<double> times;
    for (int pick = 0; pick < picks; ++pick) {
        const ColorValue color = ColorValue::fromHSB((pick * 0.137) - int(pick * 0.137), 0.4 + (pick % 5) * 0.1,
                                                     0.3 + (pick % 7) * 0.1);
        app.repainted.clear();
        app.clock.start();
        // What a pick does to the shared state.
        tintora.logic().updateForegroundColor(color, true);
        const qint64 logicDone = app.clock.nsecsElapsed();
        tintora.history().addColor(color.toHex());
        if (qEnvironmentVariableIsSet("PICKBENCH_SPLIT"))
            std::fprintf(stderr, "state %.2f history %.2f ms\n", logicDone / 1e6,
                         (app.clock.nsecsElapsed() - logicDone) / 1e6);
        if (!QTest::qWaitFor([&] { return app.repainted.size() == app.watched.size(); }, 1000)) {
            std::fprintf(stderr, "pick-repaint: pick %d did not reach every view\n", pick);
            return 1;
        }
        times << app.lastRepaint / 1e6;
        // Let the server settle between picks, as a person picks.
        QTest::qWait(20);
    }
    std::sort(times.begin(), times.end());
    std::printf("Pick to last view repainted (%s, %d picks): median %.2f ms, worst %.2f ms\n",
                icon ? "main window, tray panel, tray icon" : "main window, tray panel; no tray icon window", picks,
                times[picks / 2], times.last());
    return 0;
}
