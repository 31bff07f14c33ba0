#include "app/themecontroller.h"
#include "color/contrast.h"
#include "main/colordetailrow.h"
#include "main/colorvisionsheet.h"
#include "main/detailssection.h"
#include "main/harmonysection.h"
#include "main/picksection.h"
#include "main/previewbox.h"
#include "main/previewsection.h"
#include "platform/keycombination.h"
#include "style/themecolors.h"
#include "support/mainwindowfixture.h"
#include "support/textcontrast.h"
#include "support/themerows.h"

#include <QApplication>
#include <QDir>
#include <QTest>


namespace {

// Within one step of 255 per channel (antialiasing of nearby edges aside,
// the places read are flat fills).
bool near(const QColor &drawn, const QColor &expected)
{
    return qAbs(drawn.red() - expected.red()) <= 1 && qAbs(drawn.green() - expected.green()) <= 1
        && qAbs(drawn.blue() - expected.blue()) <= 1;
}

QString describe(const QColor &color) { return color.name(); }

// What a user has after a few picks.
void fillIn(MainWindowFixture &w)
{
    for (const char *hex : {"#F97316", "#10B981", "#6366F1", "#EC4899", "#0EA5E9"})
        w.history.addColor(QString::fromLatin1(hex));
    w.logic.updateForegroundColor(*ColorValue::fromHex(u"1E3A8A"), false);
    w.logic.updateBackgroundColor(*ColorValue::fromHex(u"FDE68A"), false);
    w.settings.saveMyPaletteColor(0, QStringLiteral("E11D48"));
    w.settings.saveMyPaletteColor(1, QStringLiteral("F59E0B"));
    w.settings.saveMyPaletteColor(2, QStringLiteral("14B8A6"));
    // The longest notation on the first slot, a shortcut on every slot, the
    // longest on the last.
    w.settings.saveSlotFormat(1, CopyFormat::opengl);
    const QList<std::pair<const char *, const char *>> keys{{"foregroundColor", "ctrl+shift+f"},
                                                            {"slot1", "ctrl+shift+1"},
                                                            {"slot2", "ctrl+shift+2"},
                                                            {"slot3", "ctrl+alt+3"},
                                                            {"slot4", "ctrl+alt+shift+super+f12"}};
    for (const auto &[name, combination] : keys)
        w.settings.shortcuts().setCombination(QString::fromLatin1(name),
                                              KeyCombination::fromDisplayText(QString::fromLatin1(combination)));
}

} // namespace

// The full main window in every theme, drawn as the application draws it
// (with the theme's palette): the key places read back from the pixels, and
// each picture kept under the build's screenshots folder for a person to
// look at.
class TestMainWindowThemes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void drawnInTheTheme_data() { addThemeRows(); }

    void drawnInTheTheme()
    {
        QFETCH(AppTheme, theme);
        MainWindowFixture w;
        ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
        w.settings.saveAppTheme(theme);
        fillIn(w);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        const QImage picture = w.window.grab().toImage();
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(picture.save(folder + QStringLiteral("/main-%1.png").arg(AppThemes::rawValue(theme))));

        const ThemeColors colors = ThemeColors::of(theme);
        const auto pixel = [&](const QWidget *widget, QPoint at) {
            return picture.pixelColor(widget->mapTo(&w.window, at));
        };
        // The window's own background, in the space above the harmonies.
        const QWidget *harmonies = w.window.toneOnToneSection();
        QVERIFY2(near(pixel(harmonies, QPoint(4, -4)), colors.mainBackground),
                 qPrintable(describe(pixel(harmonies, QPoint(4, -4)))));
        // The pick section's band.
        const QWidget *pick = w.window.pickSection();
        QVERIFY2(near(pixel(pick, QPoint(4, 4)), colors.sectionBackground),
                 qPrintable(describe(pixel(pick, QPoint(4, 4)))));
        // A details row's card, inside its outline.
        const ColorDetailRow *row = w.window.detailsSection()->rows()[1];
        QVERIFY2(near(pixel(row, QPoint(row->width() / 2, 4)), colors.sectionBackground),
                 qPrintable(describe(pixel(row, QPoint(row->width() / 2, 4)))));
        // The accent's texts read in every theme, a pale accent included.
        const auto ratio = [](const QColor &a, const QColor &b) {
            return contrastRatio(ColorValue::clipped(a.redF(), a.greenF(), a.blueF()),
                                 ColorValue::clipped(b.redF(), b.greenF(), b.blueF()));
        };
        QVERIFY(ratio(colors.accentInk, colors.mainBackground) >= 3);
        QVERIFY(ratio(colors.onAccent, colors.accent) >= 3);
        // The preview's face is the colour itself in every theme.
        const PreviewBox *box = w.window.previewSection()->foregroundBox();
        QVERIFY(near(pixel(box, QPoint(box->width() / 2, 6)), QColor(0x1E, 0x3A, 0x8A)));
    }

    void everyTextReads_data() { drawnInTheTheme_data(); }

    // A contrast checker passes its own check: each text against what it is
    // drawn on, the verdicts of a passing ratio and of a failing one. The
    // preview boxes, harmony chips, history swatches and palette slots write
    // on the user's colours, which no theme can make readable; they paint
    // their texts themselves and the walk does not see them.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        MainWindowFixture w;
        ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
        w.settings.saveAppTheme(theme);
        fillIn(w);
        w.settings.setShowAPCAContrast(true);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.showColorVision();
        ColorVisionSheet *sheet = w.window.colorVisionSheet();
        QVERIFY(sheet);
        // 8.32 passes every level (APCA green); #777777 on white (4.48) only
        // large AA (APCA in the accent, the suggestions shown); #BBBBBB on
        // white fails all (APCA red); #FFFF00 on white reaches no AAA.
        for (const auto &[foreground, background] :
             {std::pair{u"1E3A8A", u"FDE68A"}, {u"777777", u"FFFFFF"}, {u"BBBBBB", u"FFFFFF"}, {u"FFFF00", u"FFFFFF"}}) {
            w.logic.updateForegroundColor(*ColorValue::fromHex(foreground), false);
            w.logic.updateBackgroundColor(*ColorValue::fromHex(background), false);
            const QStringList unreadable = TextContrast::lowContrastTexts(&w.window);
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
            const QStringList unreadableSheet = TextContrast::lowContrastTexts(sheet);
            QVERIFY2(unreadableSheet.isEmpty(), qPrintable(unreadableSheet.join(u'\n')));
        }
    }

    void contrastAdditionsDrawn_data()
    {
        addLightAndDarkRows();
    }

    // The APCA line, the suggestions and the colour vision sheet, kept for a
    // person to look at (and for the README).
    void contrastAdditionsDrawn()
    {
        QFETCH(AppTheme, theme);
        MainWindowFixture w;
        ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
        w.settings.saveAppTheme(theme);
        fillIn(w);
        w.settings.setShowAPCAContrast(true);
        w.logic.updateForegroundColor(*ColorValue::fromHex(u"8B5CF6"), false);
        w.logic.updateBackgroundColor(*ColorValue::fromHex(u"1E293B"), false);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        const QString name = AppThemes::rawValue(theme);
        QVERIFY(w.window.grab().toImage().save(folder + QStringLiteral("/main-contrast-%1.png").arg(name)));

        w.window.showColorVision();
        ColorVisionSheet *sheet = w.window.colorVisionSheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QVERIFY(sheet->grab().toImage().save(folder + QStringLiteral("/color-vision-%1.png").arg(name)));
    }
};

QTEST_MAIN(TestMainWindowThemes)
#include "tst_mainwindowthemes.moc"
