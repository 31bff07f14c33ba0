#include "readableink.h"

#include "color/colorvalue.h"
#include "color/contrast.h"

namespace {

// A painted ground lands within a step of 255 of the one computed, and the
// ink is written in 8-bit channels: aim this far above the ratio asked.
constexpr double roundingAllowance = 0.05;

ColorValue opaque(const QColor &color) { return ColorValue::clipped(color.redF(), color.greenF(), color.blueF()); }

// In 8-bit channels, as style sheets and pixels hold it.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](float a, float b) { return qRound((a + (b - a) * share) * 255); };
    return QColor(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                  channel(from.blueF(), to.blueF()));
}

} // namespace

QColor compositedOver(const QColor &fill, const QColor &ground)
{
    const double a = fill.alphaF();
    return QColor::fromRgbF(float(fill.redF() * a + ground.redF() * (1 - a)),
                            float(fill.greenF() * a + ground.greenF() * (1 - a)),
                            float(fill.blueF() * a + ground.blueF() * (1 - a)));
}

QColor readableInk(const QColor &ink, const QColor &ground, double minimumRatio)
{
    const ColorValue under = opaque(ground);
    const double aim = minimumRatio + roundingAllowance;
    const QColor start = mixed(ink, ink, 0);
    if (contrastRatio(opaque(start), under) >= aim)
        return start;
    const QColor toward = contrastRatio(ColorValue::black(), under) >= contrastRatio(ColorValue::white(), under)
        ? QColor(Qt::black)
        : QColor(Qt::white);
    // The ratio grows steadily on the way to black or white: halve the way
    // to the least share that reads (to 1/4096), rounded up so it does.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        (contrastRatio(opaque(mixed(start, toward, middle)), under) >= aim ? high : low) = middle;
    }
    // Rounding to 8 bits may fall short again: settle on one that reads.
    QColor chosen = mixed(start, toward, high);
    for (double share = high; share < 1 && contrastRatio(opaque(chosen), under) < aim;) {
        share = qMin(1.0, share + 1.0 / 255);
        chosen = mixed(start, toward, share);
    }
    return chosen;
}

QColor readableFade(const QColor &ink, qreal opacity, const QColor &ground)
{
    QColor faded = ink;
    faded.setAlphaF(faded.alphaF() * opacity);
    return readableInk(compositedOver(faded, ground), ground, textContrast);
}
