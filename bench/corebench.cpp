// Speed of the colour core: name list loading, nearest-name lookup, a picker
// update, APCA, OKLCH, the vision simulations, the passing-colour suggestion
// and the info command over standard input. Prints medians.
#include "color/apca.h"
#include "color/colornamemanager.h"
#include "color/contrast.h"
#include "color/oklab.h"
#include "color/passingcolor.h"
#include "color/visionsimulation.h"
#include "picking/colorpickerlogic.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sorts a copy and returns the element at index size/2, which is the upper middle value for an
// even count (of 15 loads, index 7); the vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall time of one call to work, in microseconds, read from the steady clock so it only moves
// forward.
template <typename Work>
double timeMicroseconds(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

std::vector<ColorValue> randomColors(int count)
{
    // The fixed seed gives the same colour sequence on every call and every run, so a shorter list
    // is a prefix of a longer one; alpha is always 1.
    QRandomGenerator random(42);
    std::vector<ColorValue> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back({random.generateDouble(), random.generateDouble(), random.generateDouble(), 1});
    return colors;
}

// Prints one aligned row; only a value above limit gets the OVER TARGET mark, so one equal to it
// passes.
void report(const char *what, double value, const char *unit, double limit)
{
    std::printf("%-44s %10.1f %-3s (target at most %.0f %s)%s\n", what, value, unit, limit, unit,
                value <= limit ? "" : "  OVER TARGET");
}

// Per call, in microseconds: the median of 200 batches, each timing `work`
// on every colour of the batch in turn (one call is below the clock's grain).
template <typename Work>
double microsecondsPerCall(const std::vector<ColorValue> &colors, Work work)
{
    constexpr size_t batch = 50;
    std::vector<double> batches;
    // With 10000 colours this makes 200 batches of 50, and any remainder short of a full batch is
    // not timed; colour i is paired with colour size−1−i.
    for (size_t start = 0; start + batch <= colors.size(); start += batch)
        batches.push_back(timeMicroseconds([&] {
                              for (size_t i = start; i < start + batch; ++i)
                                  work(colors[i], colors[colors.size() - 1 - i]);
                          })
                          / batch);
    return median(batches);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Installs a sink that drops every message it is given.
    Log::setSink([](Log::Kind, const QString &) {});
    const QString list = ColorNameManager::locateShippedList();

    std::vector<double> loads;
    // Each round uses a fresh manager, so every timed load starts from an empty one; the median is
    // divided by 1000 to report milliseconds.
    for (int i = 0; i < 15; ++i) {
        ColorNameManager manager;
        loads.push_back(timeMicroseconds([&] { manager.loadPalette(list); }));
    }
    report("colour-name list load (median of 15)", median(loads) / 1000, "ms", 1);

    // Another list (--names) is parsed: the shipped list's bytes stand in.
    QFile file(list);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<double> parses;
    for (int i = 0; i < 15; ++i) {
        ColorNameManager manager;
        parses.push_back(timeMicroseconds([&] { manager.loadText(bytes); }));
    }
    report("colour-name list parse (median of 15)", median(parses) / 1000, "ms", 25);

    ColorNameManager manager;
    manager.loadPalette(list);
    std::vector<double> lookups;
    // Adding each result into a volatile keeps the compiler from dropping lookups whose values
    // would otherwise go unused.
    volatile qsizetype sink = 0;
    for (const ColorValue &color : randomColors(20000))
        lookups.push_back(timeMicroseconds([&] { sink = sink + manager.findClosestColorName(color).size(); }));
    std::printf("  (%lld names)\n", static_cast<long long>(manager.size()));
    report("nearest-name lookup (median of 20000)", median(lookups), "us", 100);

    // Touching the shared manager here keeps whatever it does on first use out of the picker
    // timings below.
    ColorNameManager::shared();
    ColorPickerLogic logic;
    std::vector<double> updates;
    for (const ColorValue &color : randomColors(5000))
        updates.push_back(timeMicroseconds([&] { logic.updateForegroundColor(color, true); }));
    report("picker update, all derived fields (median)", median(updates), "us", 200);

    // The colour science, per call on random colour pairs.
    const std::vector<ColorValue> pairs = randomColors(10000);
    volatile double science = 0;
    // The per-call microseconds are multiplied by 1000 to report nanoseconds; the OKLCH and vision
    // lambdas ignore the pair's second colour.
    report("APCA contrast (median per call)",
           microsecondsPerCall(
               pairs, [&](const ColorValue &a, const ColorValue &b) { science = science + apcaContrast(a, b); })
               * 1000,
           "ns", 1000);
    report(
        "OKLCH of a colour (median per call)",
        microsecondsPerCall(pairs, [&](const ColorValue &a, const ColorValue &) { science = science + toOKLCH(a).hue; })
            * 1000,
        "ns", 1000);
    report("four vision simulations (median per call)",
           microsecondsPerCall(pairs,
                               [&](const ColorValue &a, const ColorValue &) {
                                   for (VisionDeficiency deficiency : allVisionDeficiencies)
                                       science = science + simulateVision(a, deficiency).red;
                               })
               * 1000,
           "ns", 2000);
    // A foreground that passes already is returned at once: time the pairs that need the search.
    std::vector<double> searches;
    // Only the first 4000 pairs are tried, and only those whose rounded foreground falls short of
    // normal AA against its background are timed, so fewer than 4000 may be searched.
    for (size_t i = 0; i < 4000; ++i) {
        const ColorValue &a = pairs[i], &b = pairs[pairs.size() - 1 - i];
        if (contrastRatio(a.rounded(), b) < ContrastThreshold::normalAA)
            searches.push_back(timeMicroseconds(
                [&] { science = science + nearestPassingColor(a, b, ContrastThreshold::normalAA).ratio; }));
    }
    report("nearest passing colour, AA, searched (median)", median(searches), "us", 200);
    // The slowest single call is whatever the scheduler did then (a different pair each run).
    std::sort(searches.begin(), searches.end());
    // Index size × 99 / 100 of the sorted times: with 1000 searched pairs that is index 990.
    std::printf("  (%zu pairs searched, 99th percentile %.1f us)\n", searches.size(),
                searches[searches.size() * 99 / 100]);

    QByteArray input;
    for (const ColorValue &color : randomColors(10000))
        input += color.toHex().toLatin1() + '\n';
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        // Starts the tintora binary found beside this benchmark's own, with all 10000 hex lines on
        // standard input, closed afterwards so the program sees the end of input.
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tintora"),
                      {QStringLiteral("info"), QStringLiteral("-")});
        process.write(input);
        process.closeWriteChannel();
        // Each timing spans process start to exit, waiting at most 120 s.
        process.waitForFinished(120000);
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A run that exits non-zero or prints any newline count other than 10000 × 11 − 1 = 109999
        // stops the benchmark with status 1.
        if (process.exitCode() != 0 || process.readAllStandardOutput().count('\n') != 10000 * 11 - 1) {
            std::fprintf(stderr, "tintora info - failed\n");
            return 1;
        }
    }
    report("tintora info - on 10000 colours (median of 5)", median(runs), "ms", 2000);
    return 0;
}
