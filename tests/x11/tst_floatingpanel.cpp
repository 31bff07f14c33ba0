/*
 * Tests the floating palette on a real X server and window manager, next to a bystander window
 * where the user types. Window state is read back through xprop and xwininfo, and input is driven
 * with xdotool. initTestCase builds the controller once and gives the keyboard to the bystander.
 * There is no per-test init, so each test inherits the panel and workspace state the previous one
 * left. The tests check that showing and clicking the panel leave the keyboard alone, that the
 * panel stays above on every workspace, and they save a screenshot in each theme.
 */
#include "bystanderprocess.h"
#include "desktop/desktopservices.h"
#include "desktoptools.h"
#include "picking/colorpickerlogic.h"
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

namespace {

// Decimal window id, the form that stacking() produces, so the strings compare equal.
QString id(const QWidget &widget) { return QString::number(widget.winId()); }

// A window property as xprop prints it.
QString windowProperty(const QString &window, const QString &name)
{
    const auto out = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    // A failed run yields an empty string, so the callers' contains and compare checks fail or
    // retry instead of dereferencing nothing.
    return out ? QString::fromUtf8(*out).trimmed() : QString();
}

// The windows from bottom to top, as the window manager stacks them.
QStringList stacking()
{
    const auto out = runTool(QStringLiteral("xprop"),
                             {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QStringList windows;
    if (!out)
        return windows;
    const QString list = QString::fromUtf8(*out);
    // Takes the text after '#' and splits it at commas. For example, "... # 0x1a00003, 0x2200007"
    // gives "27262979" and "35651591". Parts that do not parse as hex are dropped, so unexpected
    // output yields an empty list.
    for (const QString &part : list.mid(list.indexOf(u'#') + 1).split(u',')) {
        bool ok = false;
        const qulonglong value = part.trimmed().toULongLong(&ok, 16);
        if (ok)
            windows << QString::number(value);
    }
    return windows;
}

// Whether the server shows the window now (a window manager unmaps the
// windows of other workspaces).
bool isViewable(const QString &window)
{
    const auto out = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    // False also when xwininfo fails to run.
    return out && out->contains("IsViewable");
}

// The EWMH value 0xFFFFFFFF for _NET_WM_DESKTOP, which puts a window on all desktops, in the form
// xprop prints it.
const QString everyDesktop = QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295");

} // namespace

// The floating palette on a real X server and window manager, beside another
// program's window where the user types.
class TestFloatingPanel : public QObject
{
    Q_OBJECT

    TempPreferences m_preferences;
    // Declared after m_preferences because members are built in declaration order and this one
    // needs that store.
    SettingsManager m_settings{m_preferences.store()};
    ColorPickerLogic m_logic;
    std::unique_ptr<DesktopServices> m_desktop = createDesktopServices();
    // Left empty until initTestCase, once the desktop services exist. It is reset in
    // cleanupTestCase, ahead of the other members.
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
        // --sync waits until the window manager has acted, and the QTRY then waits until the
        // bystander really holds the focus.
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_bystanderWindow}));
        QTRY_COMPARE(focusedWindow(), m_bystanderWindow);
    }

    void showingAndClickingLeaveTheKeyboardWithTheWindowInUse()
    {
        m_controller->show(m_logic, m_settings);
        FloatingPalettePanel *panel = m_controller->panel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // A fixed wait gives the window manager time to activate the panel if it were going to, so
        // the check below can catch a late activation.
        QTest::qWait(200);
        QCOMPARE(activeWindow(), m_bystanderWindow);

        FloatingColorHalf *half = m_controller->view()->foregroundHalf();
        // Clicking a colour half must not make the panel active.
        QVERIFY(clickAt(half->mapToGlobal(half->rect().center())));
        QTest::qWait(200);
        QCOMPARE(activeWindow(), m_bystanderWindow);
        QCOMPARE(focusedWindow(), m_bystanderWindow);
        const int keys = m_bystander.keys();
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("abc")}));
        // The three typed keys must reach the bystander, which counts them.
        QTRY_COMPARE(m_bystander.keys(), keys + 3);
        // No compositing manager runs here: the panel is drawn opaque.
        QVERIFY(!m_desktop->drawsTranslucentWindows());
        QVERIFY(!panel->testAttribute(Qt::WA_TranslucentBackground));
    }

    void staysAboveOnEveryWorkspace()
    {
        m_controller->show(m_logic, m_settings);
        QVERIFY(QTest::qWaitForWindowExposed(m_controller->panel()));
        const QString panel = id(*m_controller->panel());
        // Retried because the window manager sets these properties some time after mapping.
        QTRY_VERIFY(windowProperty(panel, QStringLiteral("_NET_WM_STATE")).contains(u"_NET_WM_STATE_ABOVE"));
        QTRY_COMPARE(windowProperty(panel, QStringLiteral("_NET_WM_DESKTOP")), everyDesktop);

        // A window raised after it stays under it.
        QVERIFY(xdotool({QStringLiteral("windowraise"), m_bystanderWindow}));
        // The list runs bottom to top, so a higher index means the panel is stacked above the
        // bystander.
        QTRY_VERIFY(stacking().indexOf(panel) > stacking().indexOf(m_bystanderWindow));

        // On another workspace it is still there; the bystander is not.
        QVERIFY(xdotool({QStringLiteral("set_num_desktops"), QStringLiteral("2")}));
        QVERIFY(xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
        QTRY_VERIFY(!isViewable(m_bystanderWindow));
        QVERIFY(isViewable(panel));
        // Returns to workspace 0 so the later tests find the bystander mapped.
        QVERIFY(xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")}));
        QTRY_VERIFY(isViewable(m_bystanderWindow));

        // Hidden and shown again, or shown again while shown, it keeps both.
        m_controller->toggle(m_logic, m_settings);
        // The two toggles hide and then show the panel. The show after that exercises showing
        // while already shown.
        m_controller->toggle(m_logic, m_settings);
        QVERIFY(QTest::qWaitForWindowExposed(m_controller->panel()));
        m_controller->show(m_logic, m_settings);
        QTRY_COMPARE(windowProperty(panel, QStringLiteral("_NET_WM_DESKTOP")), everyDesktop);
        // After the wait, a one-time check catches the above state being dropped a little later.
        QTest::qWait(300);
        QVERIFY(windowProperty(panel, QStringLiteral("_NET_WM_STATE")).contains(u"_NET_WM_STATE_ABOVE"));
        // Hands the keyboard back to the bystander, since no per-test init does this.
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_bystanderWindow}));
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
        // The raw values "light" and "dark" must parse, as the result is dereferenced.
        m_settings.saveAppTheme(*AppThemes::fromRawValue(theme));
        // The application palette follows the chosen theme, so the panel is drawn in that theme's
        // colours.
        QApplication::setPalette(themedPalette(m_settings.appTheme(), QApplication::style()->standardPalette()));
        m_logic.updateForegroundColor(*ColorValue::fromHex(u"1E3A8A"), false);
        m_logic.updateBackgroundColor(*ColorValue::fromHex(u"FDE68A"), false);
        // Slots 0, 1 and 3 get colours; slot 2 stays unset.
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
        // Window id 0 grabs that area from the whole screen, so the window manager's frame and
        // anything under the margin are captured too.
        const QPixmap picture = panel->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(picture.save(folder + QStringLiteral("/floating-palette-%1.png").arg(theme)));
    }

    void cleanupTestCase() { m_controller.reset(); }
};

QTEST_MAIN(TestFloatingPanel)
#include "tst_floatingpanel.moc"
