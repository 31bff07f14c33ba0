#include "bystanderprocess.h"
#include "desktoptools.h"
#include "picking/colorpickerlogic.h"
#include "platform/desktop/desktopservices.h"
#include "settings/settingsmanager.h"
#include "style/themecolors.h"
#include "support/temppreferences.h"
#include "windows/floatingcolorhalf.h"
#include "windows/floatingpalettepanel.h"
#include "windows/floatingpaletteview.h"
#include "windows/floatingpalettewindowcontroller.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStyle>

// The floating palette on a real X server and window manager, beside another
// program's window where the user types.
class TestFloatingPanel : public QObject
{
    Q_OBJECT

    TempPreferences m_preferences;
    SettingsManager m_settings{m_preferences.store()};
    ColorPickerLogic m_logic;
    std::unique_ptr<DesktopServices> m_desktop = createDesktopServices();
    std::optional<FloatingPaletteWindowController> m_controller;
    BystanderProcess m_bystander{QRect(200, 200, 500, 400)};
    QString m_bystanderWindow;

private slots:
    void initTestCase()
    {
        m_logic.setSettings(&m_settings);
        m_controller.emplace(*m_desktop);
        m_bystanderWindow = m_bystander.waitUntilShown();
        QVERIFY(!m_bystanderWindow.isEmpty());
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_bystanderWindow}));
        QTRY_COMPARE(focusedWindow(), m_bystanderWindow);
    }

    void showingAndClickingLeaveTheKeyboardWithTheWindowInUse()
    {
        m_controller->show(m_logic, m_settings);
        FloatingPalettePanel *panel = m_controller->panel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QTest::qWait(200);
        QCOMPARE(activeWindow(), m_bystanderWindow);

        FloatingColorHalf *half = m_controller->view()->foregroundHalf();
        QVERIFY(clickAt(half->mapToGlobal(half->rect().center())));
        QTest::qWait(200);
        QCOMPARE(activeWindow(), m_bystanderWindow);
        QCOMPARE(focusedWindow(), m_bystanderWindow);
        const int keys = m_bystander.keys();
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("abc")}));
        QTRY_COMPARE(m_bystander.keys(), keys + 3);
        // No compositing manager runs here: the panel is drawn opaque.
        QVERIFY(!m_desktop->drawsTranslucentWindows());
        QVERIFY(!panel->testAttribute(Qt::WA_TranslucentBackground));
    }

    void picturesInTwoThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }

    void picturesInTwoThemes()
    {
        QFETCH(QString, theme);
        m_settings.saveAppTheme(*AppThemes::fromRawValue(theme));
        QApplication::setPalette(themedPalette(m_settings.appTheme(), QApplication::style()->standardPalette()));
        m_logic.updateForegroundColor(*ColorValue::fromHex(u"1E3A8A"), false);
        m_logic.updateBackgroundColor(*ColorValue::fromHex(u"FDE68A"), false);
        m_settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
        m_settings.saveMyPaletteColor(1, QStringLiteral("F59E0B"));
        m_settings.saveMyPaletteColor(3, QStringLiteral("14B8A6"));
        m_controller->show(m_logic, m_settings);
        FloatingPalettePanel *panel = m_controller->panel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")}));
        QTest::qWait(400);
        // From the screen, as the desktop shows it, with a margin around.
        const QRect area = panel->frameGeometry().adjusted(-12, -12, 12, 12);
        const QPixmap picture = panel->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(picture.save(folder + QStringLiteral("/floating-palette-%1.png").arg(theme)));
    }

    void cleanupTestCase() { m_controller.reset(); }
};

QTEST_MAIN(TestFloatingPanel)
#include "tst_floatingpanel.moc"
