/*
 * Checks that ThemeController sets the application palette from the saved theme and the fake
 * desktop's colour scheme, and that the tray eyedropper icon follows the scheme rather than the
 * theme. Each test builds a Themed fixture. In it, temporary preferences back a SettingsManager
 * whose theme saves the controller acts on within the same call. The fake appearance stays
 * reachable so the scheme can be flipped later. initTestCase records the desktop palette as the
 * expected value for rows left empty, and cleanup restores a default palette so no test inherits
 * the last theme's colours.
 */
#include "app/themecontroller.h"
#include "app/trayiconcontroller.h"
#include "picking/colorpickerlogic.h"
#include "settings/settingsmanager.h"
#include "style/themecolors.h"
#include "support/fakedesktop.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(AppTheme)
Q_DECLARE_METATYPE(PreferredColorScheme)

namespace {

// A theme controller over fresh settings and a desktop scheme the test sets.
struct Themed {
    // Members are built in declaration order, so the store exists before the settings that read
    // it, and the settings exist before the controller that is handed them.
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    // Owned by the controller.
    FakeDesktopAppearance *appearance;
    ThemeController controller;

    explicit Themed(PreferredColorScheme scheme)
        : appearance(new FakeDesktopAppearance(scheme)),
          controller(settings, std::unique_ptr<DesktopAppearance>(appearance))
    { }
};

// Whether the drawn pixels of the tray's icon are light, weighed by how
// opaque each is.
bool drawsLight(const QSystemTrayIcon &tray)
{
    // Drawn at a tray-sized 22 by 22 and converted to ARGB32 so every pixel carries its alpha for
    // the weighting below.
    const QImage image = tray.icon().pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    double lightness = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            lightness += pixel.alphaF() * pixel.lightnessF();
            weight += pixel.alphaF();
        }
    }
    // A fully transparent icon has zero weight and counts as not light, avoiding a division by
    // zero. For example, one opaque white pixel (lightness 1) and one half-opaque black pixel give
    // 1 / 1.5 ≈ 0.67, so the icon is light.
    return weight > 0 && lightness / weight > 0.5;
}

} // namespace

// The palette windows take for the theme and the desktop's preferred colour
// scheme (offscreen, the desktop's own palette is a light one).
class TestThemeController : public QObject
{
    Q_OBJECT

    QPalette m_desktop;

private slots:
    // Taken before any controller exists, so it is the desktop's palette untouched by a theme.
    void initTestCase() { m_desktop = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    void paletteFollowsThemeAndScheme_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<PreferredColorScheme>("scheme");
        // Empty: the desktop's own.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");

        QTest::newRow("system, no preference") << AppTheme::system << PreferredColorScheme::noPreference << ""
                                               << "";
        QTest::newRow("system, light like the desktop") << AppTheme::system << PreferredColorScheme::light << ""
                                                        << "";
        QTest::newRow("system, dark") << AppTheme::system << PreferredColorScheme::dark << "#25262b"
                                      << "#f8f9fa";
        QTest::newRow("light ignores dark") << AppTheme::light << PreferredColorScheme::dark << "#ffffff"
                                            << "#212529";
        QTest::newRow("black pink ignores light") << AppTheme::blackPink << PreferredColorScheme::light << "#121212"
                                                  << "#f8f9fa";
    }

    void paletteFollowsThemeAndScheme()
    {
        QFETCH(AppTheme, theme);
        QFETCH(PreferredColorScheme, scheme);
        QFETCH(QString, window);
        QFETCH(QString, text);
        // Rows that expect the desktop's own colours compare against the palette recorded at
        // start.
        if (window.isEmpty()) {
            window = m_desktop.color(QPalette::Window).name();
            text = m_desktop.color(QPalette::WindowText).name();
        }

        Themed t(scheme);
        // Saved after the controller exists, so the controller's reaction to the save is what sets
        // the palette.
        t.settings.saveAppTheme(theme);
        // A widget created and shown after the save takes the application palette the controller
        // set.
        QWidget shown;
        shown.show();
        QCOMPARE(shown.palette().color(QPalette::Window).name(), window);
        QCOMPARE(shown.palette().color(QPalette::WindowText).name(), text);
        // The views draw the colours the windows have.
        const ThemeColors colors = ThemeColors::of(theme);
        QCOMPARE(colors.mainBackground.name(), window);
        QCOMPARE(colors.text.name(), text);
    }

    void schemeChangeAppliesAtOnceAndRedraws_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<PreferredColorScheme>("from");
        QTest::addColumn<PreferredColorScheme>("to");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("redraws");

        QTest::newRow("system turns dark")
            << AppTheme::system << PreferredColorScheme::noPreference << PreferredColorScheme::dark << "#25262b" << 1;
        QTest::newRow("system back to the desktop's")
            << AppTheme::system << PreferredColorScheme::dark << PreferredColorScheme::noPreference << "" << 1;
        QTest::newRow("dark stays dark") << AppTheme::dark << PreferredColorScheme::dark << PreferredColorScheme::light
                                         << "#25262b" << 0;
        QTest::newRow("pink stays light")
            << AppTheme::pink << PreferredColorScheme::light << PreferredColorScheme::dark << "#fff0f5" << 0;
    }

    void schemeChangeAppliesAtOnceAndRedraws()
    {
        QFETCH(AppTheme, theme);
        QFETCH(PreferredColorScheme, from);
        QFETCH(PreferredColorScheme, to);
        QFETCH(QString, window);
        QFETCH(int, redraws);
        if (window.isEmpty())
            window = m_desktop.color(QPalette::Window).name();

        Themed t(from);
        t.settings.saveAppTheme(theme);
        // Attached after the theme is saved, so only a change caused by the scheme switch is
        // counted.
        QSignalSpy changed(&t.settings, &SettingsManager::changed);
        t.appearance->setColorScheme(to);
        QCOMPARE(QApplication::palette().color(QPalette::Window).name(), window);
        // One redraw when the system theme follows the new scheme; none when a fixed theme ignores
        // it.
        QCOMPARE(changed.size(), redraws);
    }

    void trayEyedropperFollowsThePanelNotTheTheme_data()
    {
        QTest::addColumn<AppTheme>("theme");
        QTest::addColumn<PreferredColorScheme>("scheme");
        QTest::addColumn<bool>("light");

        QTest::newRow("dark theme, light panel") << AppTheme::dark << PreferredColorScheme::light << false;
        QTest::newRow("black pink, light panel") << AppTheme::blackPink << PreferredColorScheme::light << false;
        QTest::newRow("light theme, dark panel") << AppTheme::light << PreferredColorScheme::dark << true;
        QTest::newRow("peach, dark panel") << AppTheme::peachFuzz << PreferredColorScheme::dark << true;
        QTest::newRow("system, dark panel") << AppTheme::system << PreferredColorScheme::dark << true;
        // No preference: the desktop's own palette, a light one here.
        QTest::newRow("midnight, no preference")
            << AppTheme::midnightMoon << PreferredColorScheme::noPreference << false;
    }

    void trayEyedropperFollowsThePanelNotTheTheme()
    {
        QFETCH(AppTheme, theme);
        QFETCH(PreferredColorScheme, scheme);
        QFETCH(bool, light);

        Themed t(scheme);
        t.settings.saveAppTheme(theme);
        // The icon style makes the tray draw the eyedropper image that drawsLight measures.
        t.settings.saveTrayIconStyle(TrayIconStyle::icon);
        ColorPickerLogic logic;
        FakeDesktopServices desktop;
        TrayIconController tray(t.settings, logic, desktop, t.controller);
        // A light panel gets a dark icon and a dark panel a light one. For "dark theme, light
        // panel", the expected value is false.
        QCOMPARE(drawsLight(*tray.trayIcon()), light);

        // The desktop switches: the icon is drawn again for the other panel.
        t.appearance->setColorScheme(light ? PreferredColorScheme::light : PreferredColorScheme::dark);
        QCOMPARE(drawsLight(*tray.trayIcon()), !light);
        // Tintora's theme changing leaves it as the panel wants it.
        t.settings.saveAppTheme(light ? AppTheme::blackPink : AppTheme::matchaLatte);
        QCOMPARE(drawsLight(*tray.trayIcon()), !light);
    }

    void backToSystemJudgesTheDesktopsOwnPalette()
    {
        // Not the dark palette of the theme left behind.
        Themed t(PreferredColorScheme::dark);
        t.settings.saveAppTheme(AppTheme::blackPink);
        QCOMPARE(QApplication::palette().color(QPalette::Window).name(), QStringLiteral("#121212"));
        // With a dark scheme, the system theme must come out dark even though the palette it
        // replaces was already dark.
        t.settings.saveAppTheme(AppTheme::system);
        QCOMPARE(QApplication::palette().color(QPalette::Window).name(), QStringLiteral("#25262b"));
    }
};

QTEST_MAIN(TestThemeController)
#include "tst_themecontroller.moc"
