// Time from a pick changing the picker state to the last open view having
// repainted: the main window, the tray panel and the tray icon, all shown,
// on an X server (bench/pick-repaint.sh starts one). 100 picks of distinct
// colours; prints the median and the worst.

#include "app/tintoraapp.h"
#include "app/trayiconcontroller.h"
#include "desktop/desktopservices.h"
#include "main/mainwindow.h"
#include "main/traypanel.h"
#include "picking/colorpickerlogic.h"
#include "picking/historymanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
    // Ended once every watched window has repainted.
    QEventLoop *waiting = nullptr;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool update = event->type() == QEvent::UpdateRequest;
        const bool result = QApplication::notify(receiver, event);
        if (update) {
            auto *widget = qobject_cast<QWidget *>(receiver);
            if (widget && watched.contains(widget)) {
                repainted.insert(widget);
                lastRepaint = clock.nsecsElapsed();
                if (waiting && repainted.size() == watched.size())
                    waiting->quit();
            }
        }
        return result;
    }
};

// A few milliseconds of arithmetic that always does the same.
void fixedWork()
{
    volatile double sum = 0;
    for (int i = 0; i < 1'000'000; ++i)
        sum = sum + i * 0.5;
}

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
    // The tray comes just after the window's first frame.
    if (!QTest::qWaitFor([&] { return tintora.tray() != nullptr; }, 5000)) {
        std::fprintf(stderr, "pick-repaint: the tray did not start\n");
        return 1;
    }
    tintora.tray()->togglePanel();
    TrayPanel *panel = tintora.tray()->panel();
    if (!panel || !QTest::qWaitForWindowExposed(panel)) {
        std::fprintf(stderr, "pick-repaint: the tray panel did not show\n");
        return 1;
    }
    QWidget *icon = nullptr;
    // Without a tray the icon has no window to wait for; the figures say so.
    if (!QTest::qWaitFor([&] { return (icon = trayIconWindow({window, panel})) != nullptr; }, 5000))
        std::fprintf(stderr, "pick-repaint: no tray icon window\n");
    app.watched = {window, panel};
    if (icon)
        app.watched.insert(icon);
    QTest::qWait(300);

    QList<double> times;
    QList<double> stalls;
    for (int pick = 0; pick < picks; ++pick) {
        const ColorValue color = ColorValue::fromHSB((pick * 0.137) - int(pick * 0.137), 0.4 + (pick % 5) * 0.1,
                                                     0.3 + (pick % 7) * 0.1);
        app.repainted.clear();
        app.clock.start();
        // What a pick does to the shared state.
        tintora.logic().updateForegroundColor(color, true);
        tintora.history().addColor(color.toHex());
        // The application's own loop, as it waits for the server: a test
        // wait would sleep between its rounds and count the sleep.
        QEventLoop loop;
        app.waiting = &loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        app.waiting = nullptr;
        if (app.repainted.size() != app.watched.size()) {
            std::fprintf(stderr, "pick-repaint: pick %d did not reach every view\n", pick);
            return 1;
        }
        times << app.lastRepaint / 1e6;
        // Let the server settle between picks, as a person picks.
        QTest::qWait(20);
        // The machine's own stalls, for the worst case: the same fixed
        // computation every round should take the same time.
        QElapsedTimer fixed;
        fixed.start();
        fixedWork();
        stalls << fixed.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    std::sort(stalls.begin(), stalls.end());
    std::printf("Pick to last view repainted (%s, %d picks): median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n"
                "  (a fixed computation in the same rounds: median %.2f ms, worst %.2f ms)\n",
                icon ? "main window, tray panel, tray icon" : "main window, tray panel; no tray icon window", picks,
                times[picks / 2], times[picks * 95 / 100], times.last(), stalls[picks / 2], stalls.last());
    return 0;
}
