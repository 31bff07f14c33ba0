#include "color/colorvalue.h"
#include "color/contrast.h"
#include "color/visionsimulation.h"

#include <QTest>

Q_DECLARE_METATYPE(VisionDeficiency)

class TestVisionSimulation : public QObject
{
    Q_OBJECT

private slots:
    void simulated_data();
    void simulated();
    void greysStayTheSame_data();
    void greysStayTheSame();
};

void TestVisionSimulation::simulated_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QStringList>("expected"); // protanopia, deuteranopia, tritanopia, achromatopsia

    // Computed once by a separate Python script: the matrices on the linear components, clamped,
    // encoded with the sRGB curve and rounded half up to 8 bits.
    QTest::newRow("red") << "#FF0000" << QStringList{"#6D5F00", "#A39000", "#FF000F", "#7F7F7F"};
    QTest::newRow("green") << "#00FF00" << QStringList{"#FFE500", "#EFD63A", "#00F7D9", "#DCDCDC"};
    QTest::newRow("blue") << "#0000FF" << QStringList{"#0059FF", "#003DFB", "#006B96", "#4C4C4C"};
    QTest::newRow("navy") << "#1E3A8A" << QStringList{"#00458D", "#003B88", "#004E5C", "#404040"};
    QTest::newRow("sand") << "#FDE68A" << QStringList{"#F7E283", "#FDEA8E", "#FFD9D0", "#E6E6E6"};
}

void TestVisionSimulation::simulated()
{
    QFETCH(QString, color);
    QFETCH(QStringList, expected);
    const ColorValue value = *ColorValue::fromHex(color);
    QStringList got;
    for (VisionDeficiency deficiency : allVisionDeficiencies) {
        const ColorValue simulated = simulateVision(value, deficiency);
        // What is returned is the 8-bit colour itself, not just written as one.
        QCOMPARE(simulated, simulated.rounded());
        got << simulated.toHex();
    }
    QCOMPARE(got, expected);
}

void TestVisionSimulation::greysStayTheSame_data()
{
    QTest::addColumn<VisionDeficiency>("deficiency");
    for (VisionDeficiency deficiency : allVisionDeficiencies)
        QTest::newRow(qPrintable(visionDeficiencyKey(deficiency))) << deficiency;
}

// Every matrix row sums to one and the luminance of a grey is its own linear
// value, so no grey changes, from black to white.
void TestVisionSimulation::greysStayTheSame()
{
    QFETCH(VisionDeficiency, deficiency);
    for (int level = 0; level < 256; ++level) {
        const ColorValue grey{level / 255.0, level / 255.0, level / 255.0, 1};
        QCOMPARE(simulateVision(grey, deficiency).toHex(), grey.toHex());
    }
}

QTEST_GUILESS_MAIN(TestVisionSimulation)
#include "tst_visionsimulation.moc"
