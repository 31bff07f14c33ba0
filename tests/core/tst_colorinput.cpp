/*
 * Tests the helpers behind the colour-input sheet. inputTargetTitle picks the sheet title from an
 * optional target. saveInputColor applies the typed text to a ColorPickerLogic, or to the palette
 * in SettingsManager, and returns whether the sheet closes. Each save case builds fresh
 * preferences, settings and logic, then checks foreground, background and palette slot 2.
 */
#include "picking/colorinput.h"
#include "picking/colorpickerlogic.h"
#include "settings/settingsmanager.h"
#include "support/temppreferences.h"

#include <QTest>

// Lets an optional InputTarget be a QTest column type.
Q_DECLARE_METATYPE(std::optional<InputTarget>)

// What confirming the colour-input sheet changes, for each kind of target.
class TestColorInput : public QObject
{
    Q_OBJECT

private slots:
    void titles_data()
    {
        QTest::addColumn<std::optional<InputTarget>>("target");
        QTest::addColumn<QString>("title");
        QTest::newRow("palette") << std::optional(InputTarget::palette(3)) << "Add Color to Palette";
        QTest::newRow("foreground") << std::optional(InputTarget::foreground()) << "Set Foreground Color";
        QTest::newRow("background") << std::optional(InputTarget::background()) << "Set Background Color";
        // An absent target falls back to a generic title.
        QTest::newRow("none") << std::optional<InputTarget>() << "Input Color";
    }

    void titles()
    {
        QFETCH(std::optional<InputTarget>, target);
        QFETCH(QString, title);
        QCOMPARE(inputTargetTitle(target), title);
    }

    // "FFFFFF" and "000000", without a hash, are the values the logic starts with, so a column
    // holding them means untouched. Values set by input come back with a hash.
    void save_data()
    {
        QTest::addColumn<std::optional<InputTarget>>("target");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<std::optional<QString>>("slot2");

        const auto palette = std::optional(InputTarget::palette(2));
        const auto foreground = std::optional(InputTarget::foreground());
        const auto background = std::optional(InputTarget::background());
        // An empty optional means palette slot 2 still has no hex after saving.
        const std::optional<QString> untouched;
        QTest::newRow("empty text keeps the sheet open") << foreground << "" << false << "FFFFFF"
                                                         << "000000" << untouched;
        // Three digits are expanded by doubling each one: "ABC" becomes "#AABBCC".
        QTest::newRow("three digits set the foreground") << foreground << "ABC" << true << "#AABBCC"
                                                         << "000000" << untouched;
        QTest::newRow("six digits with a hash set the background") << background << "#1A2B3C" << true << "FFFFFF"
                                                                   << "#1A2B3C" << untouched;
        // Four digits close the sheet but change neither colour.
        QTest::newRow("four digits close without a change") << foreground << "ABCD" << true << "FFFFFF"
                                                            << "000000" << untouched;
        // A palette slot stores the text as typed, even when it is too short to be a colour.
        QTest::newRow("a palette slot keeps two digits as they are")
            << palette << "12" << true << "FFFFFF"
            << "000000" << std::optional<QString>(QStringLiteral("12"));
        QTest::newRow("a palette slot keeps five digits")
            << palette << "ABC12" << true << "FFFFFF"
            << "000000" << std::optional<QString>(QStringLiteral("ABC12"));
        QTest::newRow("no target closes and changes nothing")
            << std::optional<InputTarget>() << "123456" << true << "FFFFFF"
            << "000000" << untouched;
    }

    void save()
    {
        QFETCH(std::optional<InputTarget>, target);
        QFETCH(QString, input);
        QFETCH(bool, closes);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(std::optional<QString>, slot2);

        // Fresh preferences for each row, so no earlier row's save leaks into the start values.
        TempPreferences preferences;
        SettingsManager settings(preferences.store());
        ColorPickerLogic logic;
        // The logic is given the settings before saving, because saveInputColor takes both.
        logic.setSettings(&settings);
        QCOMPARE(saveInputColor(input, target, settings, logic), closes);
        QCOMPARE(logic.foregroundHex(), foreground);
        QCOMPARE(logic.backgroundHex(), background);
        // Slot 2 matches InputTarget::palette(2) in the data rows.
        QCOMPARE(settings.myPalette()[2].hex, slot2);
    }

    // With auto-apply complementary on, setting the foreground also sets the background to its
    // complement: each channel is FF minus the value, so AA, BB, CC give 55, 44, 33, that is
    // #554433.
    void foregroundGoesThroughTheComplementaryRule()
    {
        TempPreferences preferences;
        SettingsManager settings(preferences.store());
        settings.saveAutoApplyComplementary(true);
        ColorPickerLogic logic;
        logic.setSettings(&settings);
        QVERIFY(saveInputColor(QStringLiteral("ABC"), InputTarget::foreground(), settings, logic));
        QCOMPARE(logic.foregroundHex(), QStringLiteral("#AABBCC"));
        QCOMPARE(logic.backgroundHex(), QStringLiteral("#554433"));
    }
};

QTEST_GUILESS_MAIN(TestColorInput)
#include "tst_colorinput.moc"
