/*
 * Checks apcaContrast against fixed Lc values, each within 1e-9, and checks that apcaLevelText
 * maps Lc values to level names at their boundaries. Contrast is positive for dark text on a light
 * background and negative the other way round. Most rows come in pairs with text and background
 * swapped.
 */
#include "color/apca.h"
#include "color/colorvalue.h"

#include <QTest>

class TestApca : public QObject
{
    Q_OBJECT

private slots:
    void contrast_data();
    void contrast();
    void levels_data();
    void levels();
};

// The swapped pairs show the result is not symmetric. #888888 on #FFFFFF gives 63.06, but the
// reverse gives -68.54.
void TestApca::contrast_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("lc");

    // The published APCA-W3 0.0.98G-4g check values, both polarities.
    QTest::newRow("888 on fff") << "#888888"
                                << "#FFFFFF" << 63.056469930209424;
    QTest::newRow("fff on 888") << "#FFFFFF"
                                << "#888888" << -68.54146436644962;
    QTest::newRow("000 on aaa") << "#000000"
                                << "#AAAAAA" << 58.146262578561334;
    QTest::newRow("aaa on 000") << "#AAAAAA"
                                << "#000000" << -56.24113336839742;
    QTest::newRow("123 on def") << "#112233"
                                << "#DDEEFF" << 91.66830811481631;
    QTest::newRow("def on 123") << "#DDEEFF"
                                << "#112233" << -93.06770049484275;
    // Near-black text is lifted by the soft clamp (without it #222 would read 104.1).
    QTest::newRow("clamped text") << "#222222"
                                  << "#FFFFFF" << 102.87965801428527;
    QTest::newRow("clamped background") << "#FFFFFF"
                                        << "#222222" << -105.45866626641728;
    QTest::newRow("black on white") << "#000000"
                                    << "#FFFFFF" << 106.04067321268862;
    // Clamped luminances closer than 0.0005: no contrast at all, either way round.
    QTest::newRow("near-equal dark") << "#0A0A0A"
                                     << "#000000" << 0.0;
    QTest::newRow("near-equal dark reversed") << "#000000"
                                              << "#0A0A0A" << 0.0;
    QTest::newRow("same colour") << "#777777"
                                 << "#777777" << 0.0;
    // Below the low clip of 0.1 on the dark-on-light side only.
    QTest::newRow("low clip") << "#777777"
                              << "#888888" << 0.0;
    // Against the zero of "low clip", the reverse of the same two colours still reports a small
    // value.
    QTest::newRow("just over the clip, reversed") << "#888888"
                                                  << "#777777" << -7.320188639714416;
}

void TestApca::contrast()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, lc);
    // fromHex is dereferenced unchecked, so every row must hold a valid hex colour.
    const double got = apcaContrast(*ColorValue::fromHex(text), *ColorValue::fromHex(background));
    // On failure the message shows the result with 17 significant digits, enough to tell apart any
    // two doubles.
    QVERIFY2(qAbs(got - lc) <= 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

// The thresholds are 90, 75, 60, 45, 30 and 15, each inclusive: 90 is preferred but 89.99 is plain
// body text. They apply to the absolute value, so -74.9 falls under 75 and reads as content text.
void TestApca::levels_data()
{
    QTest::addColumn<double>("lc");
    QTest::addColumn<QString>("level");
    QTest::newRow("106") << 106.0 << "Body text, preferred";
    QTest::newRow("90") << 90.0 << "Body text, preferred";
    QTest::newRow("-90 (polarity does not count)") << -90.0 << "Body text, preferred";
    QTest::newRow("89.99") << 89.99 << "Body text";
    QTest::newRow("75") << 75.0 << "Body text";
    QTest::newRow("-74.9") << -74.9 << "Content text";
    QTest::newRow("60") << 60.0 << "Content text";
    QTest::newRow("45") << 45.0 << "Headlines";
    QTest::newRow("-30") << -30.0 << "Spot text";
    QTest::newRow("15") << 15.0 << "Non-text only";
    QTest::newRow("14.99") << 14.99 << "Not readable";
    QTest::newRow("0") << 0.0 << "Not readable";
}

void TestApca::levels()
{
    QFETCH(double, lc);
    QFETCH(QString, level);
    QCOMPARE(apcaLevelText(lc), level);
}

QTEST_GUILESS_MAIN(TestApca)
#include "tst_apca.moc"
