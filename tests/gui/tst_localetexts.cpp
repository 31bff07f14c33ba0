#include "color/copyformat.h"
#include "main/colordetailrow.h"
#include "main/contrastrow.h"
#include "main/contrastsection.h"
#include "main/detailssection.h"
#include "main/menurow.h"
#include "main/trayview.h"
#include "picking/gui/inputmanager.h"
#include "platform/shortcuttype.h"
#include "settings_window/settingsview.h"
#include "support/decimalcommalocale.h"
#include "support/files.h"
#include "support/mainwindowfixture.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <clocale>

namespace {

// A text of the windows by what it is.
using NamedTexts = QList<std::pair<QString, QString>>;

// Every label's text and what a screen reader hears of it, under `root`.
QString labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text() + u'|' + label->accessibleName();
    return texts.join(u'\n');
}

// The windows' texts that carry fractions, and what their copies put on
// the clipboard, for colours whose notations all have digits after the point.
NamedTexts widgetTexts()
{
    NamedTexts texts;
    MainWindowFixture w;
    w.logic.setCustomHex(QStringLiteral("#1A2B3C"), true);
    w.logic.setCustomHex(QStringLiteral("#F0E0D5"), false);
    w.window.show();
    TrayView panel(w.settings, w.logic, w.desktop);
    panel.show();
    InputManager input(w.logic, w.settings, w.desktop, w.screenPick);

    const auto copied = [&w] { return w.desktop.clipboard.value(w.desktop.clipboard.size() - 1); };
    for (CopyFormat format : CopyFormats::all) {
        const QString name = CopyFormats::rawValue(format);
        w.settings.saveSlotFormat(1, format);
        ColorDetailRow *row = w.window.detailsSection()->rows().at(0);
        texts.append({QStringLiteral("details row ") + name, row->value()});
        QTest::mouseClick(row->copyButton(), Qt::LeftButton);
        texts.append({QStringLiteral("details row copies ") + name, copied()});
        QTest::mouseClick(panel.copyRows().at(0), Qt::LeftButton);
        texts.append({QStringLiteral("tray row copies ") + name, copied()});
        input.handleShortcut(ShortcutType::slot1);
        texts.append({QStringLiteral("slot shortcut copies ") + name, copied()});
    }
    texts.append({QStringLiteral("contrast ratio"), w.window.contrastSection()->ratioText()});
    texts.append({QStringLiteral("tray contrast ratio"), panel.contrastRow()->ratioText()});
    QTest::mouseClick(panel.copyRows().at(4), Qt::LeftButton);
    texts.append({QStringLiteral("Copy all as text"), copied()});
    QTest::mouseClick(panel.copyRows().at(5), Qt::LeftButton);
    texts.append({QStringLiteral("Copy all as json"), copied()});
    // The rest as a whole: with OpenGL on every slot, the longest values.
    for (int slot = 1; slot <= 4; ++slot)
        w.settings.saveSlotFormat(slot, CopyFormat::opengl);
    texts.append({QStringLiteral("main window labels"), labelTexts(&w.window)});
    texts.append({QStringLiteral("tray panel labels"), labelTexts(&panel)});
    SettingsView settings(w.settings, w.auth, w.logic, w.desktop);
    texts.append({QStringLiteral("settings window labels"), labelTexts(&settings)});
    return texts;
}

// Run with this and a file name, the program writes there (not to its
// output, where diagnostics go) the locale it runs in and the widget texts.
constexpr const char *writeTexts = "--write-texts";

QByteArray describeRun()
{
    QJsonArray texts;
    for (const auto &[name, text] : widgetTexts())
        texts.append(QJsonArray{name, text});
    return QJsonDocument(
               QJsonObject{{QStringLiteral("cDecimalPoint"), QString::fromLatin1(std::localeconv()->decimal_point)},
                           {QStringLiteral("qtDecimalPoint"), QLocale().decimalPoint()},
                           {QStringLiteral("texts"), texts}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// The numbers the windows show and copy are written with a decimal point in
// a locale that writes a comma: each text compared with the C locale's, each
// side made by this program run afresh in that locale.
class TestLocaleTexts : public QObject
{
    Q_OBJECT

    QJsonObject m_inC;
    QJsonObject m_inGerman;

    static QJsonObject runIn(const QProcessEnvironment &environment)
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("texts.json"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(writeTexts), file});
        if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(readFile(file)).object();
    }

private slots:
    void initTestCase()
    {
        const DecimalCommaLocale german;
        QVERIFY2(german.isReady(), qPrintable(german.error()));
        QProcessEnvironment c = QProcessEnvironment::systemEnvironment();
        c.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        m_inC = runIn(c);
        m_inGerman = runIn(german.environment());
        QCOMPARE(m_inC.value(QStringLiteral("cDecimalPoint")).toString(), QStringLiteral("."));
        QCOMPARE(m_inC.value(QStringLiteral("qtDecimalPoint")).toString(), QStringLiteral("."));
        // Both the C library and Qt write a comma there.
        QCOMPARE(m_inGerman.value(QStringLiteral("cDecimalPoint")).toString(), QStringLiteral(","));
        QCOMPARE(m_inGerman.value(QStringLiteral("qtDecimalPoint")).toString(), QStringLiteral(","));
    }

    void textsAreAlikeInADecimalCommaLocale_data()
    {
        QTest::addColumn<QString>("inC");
        QTest::addColumn<QString>("inGerman");
        const QJsonArray inC = m_inC.value(QStringLiteral("texts")).toArray();
        const QJsonArray inGerman = m_inGerman.value(QStringLiteral("texts")).toArray();
        QCOMPARE(inGerman.size(), inC.size());
        for (qsizetype i = 0; i < inC.size(); ++i) {
            const QJsonArray c = inC.at(i).toArray();
            const QJsonArray german = inGerman.at(i).toArray();
            QCOMPARE(german.at(0).toString(), c.at(0).toString());
            QTest::newRow(qPrintable(c.at(0).toString())) << c.at(1).toString() << german.at(1).toString();
        }
    }

    void textsAreAlikeInADecimalCommaLocale()
    {
        QFETCH(QString, inC);
        QFETCH(QString, inGerman);
        QVERIFY(!inC.isEmpty());
        QCOMPARE(inGerman, inC);
    }

    void theTextsHaveFractionsToWrite()
    {
        // Not a comparison of integers: the texts carry decimal points.
        QStringList texts;
        for (const QJsonValue &pair : m_inC.value(QStringLiteral("texts")).toArray())
            texts << pair.toArray().at(1).toString();
        QVERIFY(texts.contains(QStringLiteral("rgba(0.10196, 0.16863, 0.23529, 1.0)")));
        QVERIFY(texts.contains(QStringLiteral("11.22")));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QString::fromLatin1(writeTexts)) {
        writeFile(arguments.at(2), describeRun());
        return 0;
    }
    TestLocaleTexts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localetexts.moc"
