/*
 * Tests nearestPassingColor, which takes a foreground, a background and a minimum contrast ratio
 * and returns an optional colour, the ratio it reaches and whether the foreground changed.
 * nearestPassing feeds it failing pairs from its data rows and checks four things: the answer is
 * 8-bit, it reports its own ratio, it keeps the hue, and it is the nearest passing lightness. The
 * other two tests cover a foreground returned as given and pairs that no lightness can rescue.
 */
#include "color/colorvalue.h"
#include "color/contrast.h"
#include "color/oklab.h"
#include "color/passingcolor.h"

#include <QTest>
#include <cmath>

// Each slot with a _data partner runs once per row that partner adds, reading the row back with
// QFETCH.
class TestPassingColor : public QObject
{
    Q_OBJECT

private slots:
    void nearestPassing_data();
    void nearestPassing();
    void passingForegroundIsKept();
    void noLightnessReaches_data();
    void noLightnessReaches();
};

void TestPassingColor::nearestPassing_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QString>("expected"); // where one answer is known; empty otherwise

    // #777777 on white is 4.48:1; one 8-bit step darker is 4.54:1.
    QTest::newRow("grey, one step") << "#777777"
                                    << "#FFFFFF" << 4.5 << "#767676";
    // Rows with an empty expected hex fix no single answer and are checked only by the properties
    // asserted in nearestPassing.
    QTest::newRow("orange on white, AA") << "#FF8800"
                                         << "#FFFFFF" << 4.5 << "";
    QTest::newRow("navy on black, AA") << "#1E3A8A"
                                       << "#000000" << 4.5 << "";
    QTest::newRow("sky on white, AAA") << "#3399FF"
                                       << "#FFFFFF" << 7.0 << "";
    QTest::newRow("red on grey, large AAA") << "#FF0000"
                                            << "#808080" << 4.5 << "";
    QTest::newRow("green on navy, AAA") << "#0A6B2E"
                                        << "#1E3A8A" << 7.0 << "";
    QTest::newRow("yellow on yellow, large AA") << "#FFEE00"
                                                << "#FDE68A" << 3.0 << "";
    // Both ways reach 3:1 here: the nearer one is taken.
    QTest::newRow("grey on grey, both ways") << "#7A7A7A"
                                             << "#767676" << 3.0 << "";
    QTest::newRow("purple on grey, both ways") << "#8040A0"
                                               << "#767676" << 3.0 << "";
}

// The answer is an 8-bit colour that passes, keeps the hue, and no colour of
// that hue nearer in lightness passes (checked a little nearer on both sides).
void TestPassingColor::nearestPassing()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(double, minimum);
    QFETCH(QString, expected);
    const ColorValue fg = *ColorValue::fromHex(foreground);
    const ColorValue bg = *ColorValue::fromHex(background);
    // Every row must fail at first, so the answer has to be a changed colour.
    QVERIFY(contrastRatio(fg, bg) < minimum);

    const PassingColor passing = nearestPassingColor(fg, bg, minimum);
    QVERIFY(passing.color);
    QVERIFY(passing.changed);
    const ColorValue color = *passing.color;
    // Equal to its own rounding, the answer already lies on 8-bit channels, so no later rounding
    // can pull it back under the minimum.
    QCOMPARE(color, color.rounded());
    QCOMPARE(passing.ratio, contrastRatio(color, bg));
    QVERIFY2(passing.ratio >= minimum, qPrintable(color.toHex()));
    if (!expected.isEmpty())
        QCOMPARE(color.toHex(), expected);

    const OKLCH start = toOKLCH(fg);
    const OKLCH found = toOKLCH(color);
    // Hue is compared only above 0.02 chroma, where it means something. std::remainder folds the
    // difference into -180..180, so hues 359 and 1 differ by 2 degrees, not 358.
    if (start.chroma > 0.02 && found.chroma > 0.02) {
        const double turn = std::abs(std::remainder(found.hue - start.hue, 360.0));
        QVERIFY2(turn < 3, qPrintable(QStringLiteral("%1 turned %2 degrees").arg(color.toHex()).arg(turn)));
    }

    const double distance = std::abs(found.lightness - start.lightness);
    // Lightness steps of 0.002 on both sides of the start, up to 0.01 short of the answer's
    // distance: each candidate, rounded to 8 bits, must still fail, so no nearer lightness of that
    // hue and chroma passes.
    for (double nearer = 0; nearer < distance - 0.01; nearer += 0.002) {
        for (double side : {-1.0, 1.0}) {
            const ColorValue candidate = fromOKLCHInGamut({start.lightness + side * nearer, start.chroma, start.hue});
            QVERIFY2(
                contrastRatio(candidate.rounded(), bg) < minimum,
                qPrintable(QStringLiteral("%1 passes and is nearer than %2").arg(candidate.toHex(), color.toHex())));
        }
    }
}

void TestPassingColor::passingForegroundIsKept()
{
    // A translucent colour is kept whole: the answer is the foreground as given.
    const ColorValue fg{0.1, 0.2, 0.5, 0.4};
    const PassingColor passing = nearestPassingColor(fg, ColorValue::white(), 7);
    // The colour returned is the input itself with changed false, while the ratio is measured on
    // the rounded foreground against white.
    QCOMPARE(passing.color, fg);
    QVERIFY(!passing.changed);
    QCOMPARE(passing.ratio, contrastRatio(fg.rounded(), ColorValue::white()));
}

void TestPassingColor::noLightnessReaches_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::newRow("grey") << "#777777"
                          << "#777777";
    QTest::newRow("red") << "#FF0000"
                         << "#777777";
    QTest::newRow("blue") << "#1E3A8A"
                          << "#777777";
}

// Neither black (4.68:1) nor white (4.48:1) reaches 7:1 on #777777: no answer,
// and the ratio says how far the best lightness gets.
void TestPassingColor::noLightnessReaches()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    const ColorValue bg = *ColorValue::fromHex(background);
    const PassingColor passing = nearestPassingColor(*ColorValue::fromHex(foreground), bg, 7);
    // No colour and no change; the reported ratio is black's, the better of the two extremes on
    // this background.
    QVERIFY(!passing.color);
    QVERIFY(!passing.changed);
    QCOMPARE(passing.ratio, contrastRatio(ColorValue::black(), bg));
}

QTEST_GUILESS_MAIN(TestPassingColor)
#include "tst_passingcolor.moc"
