/*
 * Checks the OKLab and OKLCH conversions of sRGB colours, and the text forms built from them,
 * against reference values in the data table. It also checks fromOKLCHInGamut, which turns an
 * OKLCH triple back into an sRGB colour. The conversion test compares toOKLab, toOKLCH, okLabText
 * and okLchText for each hex. The gamut tests convert out and back and check that results stay
 * inside the RGB cube at the asked lightness and hue.
 */
#include "color/colorvalue.h"
#include "color/oklab.h"

#include <QTest>
#include <cmath>

class TestOklab : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void inGamutKeepsColoursInsideTheGamut_data();
    void inGamutKeepsColoursInsideTheGamut();
    void inGamutReducesChromaOnly();
};

void TestOklab::conversion_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("hue");
    QTest::addColumn<QString>("labText");
    QTest::addColumn<QString>("lchText");

    // Reference values computed once by a separate Python script from Ottosson's published
    // matrices (sRGB curve with the 0.04045 threshold, real cube roots, atan2 hue in 0...360).
    // #004B41 has b = -0.00002 (no "-0.0000"); #4E3C41 has its hue at 359.9999 (written 0.00).
    QTest::newRow("#000000") << "#000000" << 0.0000000000 << 0.0000000000 << 0.0000000000 << 0.000000 << 0.000000
                             << "oklab(0.00% 0.0000 0.0000)"
                             << "oklch(0.00% 0 0)";
    QTest::newRow("#FFFFFF") << "#FFFFFF" << 0.9999999935 << 0.0000000001 << 0.0000000373 << 0.000000 << 0.000000
                             << "oklab(100.00% 0.0000 0.0000)"
                             << "oklch(100.00% 0 0)";
    // Greys have a and b near 1e-8, which print as 0.0000, while their chroma and hue print as a
    // bare 0.
    QTest::newRow("#808080") << "#808080" << 0.5998708017 << 0.0000000000 << 0.0000000224 << 0.000000 << 0.000000
                             << "oklab(59.99% 0.0000 0.0000)"
                             << "oklch(59.99% 0 0)";
    QTest::newRow("#777777") << "#777777" << 0.5692623997 << 0.0000000000 << 0.0000000212 << 0.000000 << 0.000000
                             << "oklab(56.93% 0.0000 0.0000)"
                             << "oklch(56.93% 0 0)";
    // Text rounds lightness to a percent with two decimals, a, b and chroma to four decimals, and
    // hue to two: L 0.62795 becomes 62.80% and hue 29.233885 becomes 29.23.
    QTest::newRow("#FF0000") << "#FF0000" << 0.6279553606 << 0.2248630611 << 0.1258462985 << 0.257683 << 29.233885
                             << "oklab(62.80% 0.2249 0.1258)"
                             << "oklch(62.80% 0.2577 29.23)";
    QTest::newRow("#00FF00") << "#00FF00" << 0.8664396115 << -0.2338875742 << 0.1794984799 << 0.294827 << 142.495339
                             << "oklab(86.64% -0.2339 0.1795)"
                             << "oklch(86.64% 0.2948 142.50)";
    QTest::newRow("#0000FF") << "#0000FF" << 0.4520137184 << -0.0324569842 << -0.3115281477 << 0.313214 << 264.052021
                             << "oklab(45.20% -0.0325 -0.3115)"
                             << "oklch(45.20% 0.3132 264.05)";
    QTest::newRow("#1A2B3C") << "#1A2B3C" << 0.2826097737 << -0.0136956560 << -0.0363298370 << 0.038826 << 249.344513
                             << "oklab(28.26% -0.0137 -0.0363)"
                             << "oklch(28.26% 0.0388 249.34)";
    QTest::newRow("#FDE68A") << "#FDE68A" << 0.9242768279 << -0.0115260598 << 0.1145484144 << 0.115127 << 95.745861
                             << "oklab(92.43% -0.0115 0.1145)"
                             << "oklch(92.43% 0.1151 95.75)";
    QTest::newRow("#FF8800") << "#FF8800" << 0.7442024679 << 0.1001043753 << 0.1510032336 << 0.181171 << 56.458460
                             << "oklab(74.42% 0.1001 0.1510)"
                             << "oklch(74.42% 0.1812 56.46)";
    QTest::newRow("#004B41") << "#004B41" << 0.3698885264 << -0.0671012082 << -0.0000197642 << 0.067101 << 180.016876
                             << "oklab(36.99% -0.0671 0.0000)"
                             << "oklch(36.99% 0.0671 180.02)";
    QTest::newRow("#4E3C41") << "#4E3C41" << 0.3774195546 << 0.0264076326 << -0.0000000454 << 0.026408 << 359.999901
                             << "oklab(37.74% 0.0264 0.0000)"
                             << "oklch(37.74% 0.0264 0.00)";
}

void TestOklab::conversion()
{
    QFETCH(QString, hex);
    QFETCH(double, lightness);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, chroma);
    QFETCH(double, hue);
    QFETCH(QString, labText);
    QFETCH(QString, lchText);
    const ColorValue color = *ColorValue::fromHex(hex);
    const OKLab lab = toOKLab(color);
    // Lab components must match the reference within 1e-9; on failure the computed value is
    // printed to twelve significant digits.
    QVERIFY2(std::abs(lab.lightness - lightness) < 1e-9, qPrintable(QString::number(lab.lightness, 'g', 12)));
    QVERIFY2(std::abs(lab.a - a) < 1e-9, qPrintable(QString::number(lab.a, 'g', 12)));
    QVERIFY2(std::abs(lab.b - b) < 1e-9, qPrintable(QString::number(lab.b, 'g', 12)));
    const OKLCH lch = toOKLCH(color);
    // OKLCH must share OKLab's lightness exactly, since only a and b are turned into chroma and
    // hue.
    QCOMPARE(lch.lightness, lab.lightness);
    QVERIFY(std::abs(lch.chroma - chroma) < 1e-6);
    QVERIFY(lch.hue >= 0 && lch.hue < 360);
    // Hue is checked only when chroma is above 1e-3, because for greys a and b are rounding noise
    // and their angle is arbitrary.
    if (chroma > 1e-3)
        QVERIFY2(std::abs(lch.hue - hue) < 1e-5, qPrintable(QString::number(lch.hue, 'g', 12)));
    QCOMPARE(okLabText(color), labText);
    QCOMPARE(okLchText(color), lchText);
}

void TestOklab::inGamutKeepsColoursInsideTheGamut_data()
{
    QTest::addColumn<QString>("hex");
    // Each row is named after its hex, so a failure names the colour.
    for (const char *hex : {"#FF0000", "#00FF00", "#0000FF", "#1A2B3C", "#FDE68A", "#FF8800", "#808080"})
        QTest::newRow(hex) << QString::fromLatin1(hex);
}

// An sRGB colour's own OKLCH comes back as the same colour; other lightnesses
// give a colour of the same hue and the asked lightness inside the gamut.
void TestOklab::inGamutKeepsColoursInsideTheGamut()
{
    QFETCH(QString, hex);
    const ColorValue color = *ColorValue::fromHex(hex);
    const OKLCH lch = toOKLCH(color);
    QCOMPARE(fromOKLCHInGamut(lch).toHex(), hex);
    // Lightness rises in steps of 0.05 from 0.05 while it stays below 1, keeping the colour's
    // chroma and hue, which may lie outside the gamut at the new lightness.
    for (double lightness = 0.05; lightness < 1; lightness += 0.05) {
        const ColorValue moved = fromOKLCHInGamut({lightness, lch.chroma, lch.hue});
        for (double component : {moved.red, moved.green, moved.blue})
            QVERIFY(component >= 0 && component <= 1);
        const OKLCH back = toOKLCH(moved);
        QVERIFY2(std::abs(back.lightness - lightness) < 1e-4, qPrintable(QString::number(back.lightness)));
        // Chroma may only go down, with 1e-6 allowed for rounding.
        QVERIFY(back.chroma <= lch.chroma + 1e-6);
        // Hue is compared only above chroma 0.01, because near-grey results have an unstable hue.
        if (back.chroma > 0.01) {
            // remainder folds the hue difference into -180 to 180, so 359.8 against 0.1 gives 0.3
            // degrees, not 359.7.
            const double turn = std::abs(std::remainder(back.hue - lch.hue, 360.0));
            QVERIFY2(turn < 0.5, qPrintable(QString::number(back.hue)));
        }
    }
    // At lightness 0 and 1, any chroma must give pure black and pure white.
    QCOMPARE(fromOKLCHInGamut({0, lch.chroma, lch.hue}).toHex(), QStringLiteral("#000000"));
    QCOMPARE(fromOKLCHInGamut({1, lch.chroma, lch.hue}).toHex(), QStringLiteral("#FFFFFF"));
}

// Out of the gamut, chroma goes down only to the gamut's edge: a bit more
// chroma no longer fits, and the colour sits on a face of the RGB cube.
void TestOklab::inGamutReducesChromaOnly()
{
    const ColorValue edge = fromOKLCHInGamut({0.5, 0.4, 140});
    const OKLCH lch = toOKLCH(edge);
    // Chroma 0.4 does not fit at this lightness and hue, so it must come down.
    QVERIFY(lch.chroma < 0.4);
    const double low = std::min({edge.red, edge.green, edge.blue});
    const double high = std::max({edge.red, edge.green, edge.blue});
    // A lowest channel below 1e-3 or a highest channel above 1 - 1e-3 counts as lying on a face;
    // on failure the hex is printed.
    QVERIFY2(low < 1e-3 || high > 1 - 1e-3, qPrintable(edge.toHex()));
}

QTEST_GUILESS_MAIN(TestOklab)
#include "tst_oklab.moc"
