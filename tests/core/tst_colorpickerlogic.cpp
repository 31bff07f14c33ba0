/*
 * Checks ColorPickerLogic, which holds a foreground and a background colour and, from each pick,
 * derives hex, RGB, Lab and HSB texts, a closest colour name and two harmony rows. init and
 * cleanup give every test function a fresh temporary config, preferences store and settings
 * manager, so a setting saved in one test never reaches the next. Most tests use a logic object
 * with no settings attached. The tests that attach m_settings show that the complementary-colour
 * rule takes effect only when the setting is on, the settings object is still alive and the update
 * asks for propagation. The remaining tests fix the exact copy-all text and JSON, the custom hex
 * input and which change signals fire.
 */
#include "color/colornamemanager.h"
#include "color/harmonies.h"
#include "picking/colorpickerlogic.h"
#include "platform/preferencesstore.h"
#include "settings/settingsmanager.h"
#include "support/tempconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Dereferences the strict parser's optional without a check, so it must only be given text that
// parses; every literal passed to it here is six hex digits.
ColorValue hex(const char *text) { return *ColorValue::fromHex(QString::fromLatin1(text)); }

} // namespace

class TestColorPickerLogic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initialState();
    void updateKeepsEveryDerivedFieldInStep();
    void complementRuleOffOrDetached();
    void complementRuleOn();
    void settingsHeldWeakly();
    void swapNeverAppliesComplement();
    void customHex_data();
    void customHex();
    void copyAllTextRightAfterStart();
    void copyAllTextAfterPicks();
    void copyAllJsonLayout();
    void copyAllThresholds_data();
    void copyAllThresholds();
    void notifiesChangedFieldsOnly();

private:
    // Owned by the test object, created in init and deleted in cleanup around every test function.
    TempConfig *m_config = nullptr;
    PreferencesStore *m_preferences = nullptr;
    SettingsManager *m_settings = nullptr;
};

void TestColorPickerLogic::init()
{
    // The preferences store writes to a file inside the temporary config, so nothing touches the
    // user's real preferences.
    m_config = new TempConfig;
    m_preferences = new PreferencesStore(m_config->preferencesFile());
    m_settings = new SettingsManager(*m_preferences);
}

// Deletes in the reverse order of construction, because the settings manager was built on the
// preferences store and that store uses the temporary config's file.
void TestColorPickerLogic::cleanup()
{
    delete m_settings;
    delete m_preferences;
    delete m_config;
}

// A fresh object shows white on black, and its hex texts carry no "#", unlike the texts that
// follow a pick. The harmony rows stay empty until the first update, and no settings are attached.
void TestColorPickerLogic::initialState()
{
    ColorPickerLogic logic;
    QCOMPARE(logic.foregroundColor(), ColorValue::white());
    QCOMPARE(logic.foregroundHex(), QStringLiteral("FFFFFF"));
    QCOMPARE(logic.foregroundRgb(), QStringLiteral("rgb(255, 255, 255)"));
    QCOMPARE(logic.foregroundLab(), QStringLiteral("lab(100, 0, 0)"));
    QCOMPARE(logic.foregroundHsb(), QStringLiteral("hsb(0, 0%, 100%)"));
    QCOMPARE(logic.foregroundColorName(), QStringLiteral("White"));
    QCOMPARE(logic.backgroundColor(), ColorValue::black());
    QCOMPARE(logic.backgroundHex(), QStringLiteral("000000"));
    QCOMPARE(logic.backgroundColorName(), QStringLiteral("Black"));
    QVERIFY(logic.toneOnToneColors().isEmpty());
    QVERIFY(logic.toneAndToneColors().isEmpty());
    QVERIFY(!logic.settings());
}

// Every derived field is compared with what ColorValue and the harmony functions give for the same
// colour, so it is agreement that is checked here, not fixed text; only the names are literal.
void TestColorPickerLogic::updateKeepsEveryDerivedFieldInStep()
{
    ColorPickerLogic logic;
    const ColorValue color = hex("1A2B3C");
    logic.updateForegroundColor(color, true);
    QCOMPARE(logic.foregroundColor(), color);
    QCOMPARE(logic.foregroundHex(), color.toHex());
    QCOMPARE(logic.foregroundRgb(), color.toRGBString());
    QCOMPARE(logic.foregroundLab(), color.toLABString());
    QCOMPARE(logic.foregroundHsb(), color.toHSBString());
    QCOMPARE(logic.foregroundColorName(), QStringLiteral("Tangaroa"));
    QCOMPARE(logic.toneOnToneColors(), generateToneOnTone(color));
    QCOMPARE(logic.toneAndToneColors(), generateToneAndTone(color));

    logic.updateBackgroundColor(hex("FF0000"), true);
    // After a pick the hex text carries a leading "#", unlike the "000000" of the starting state.
    QCOMPARE(logic.backgroundHex(), QStringLiteral("#FF0000"));
    QCOMPARE(logic.backgroundColorName(), QStringLiteral("Red"));
}

void TestColorPickerLogic::complementRuleOffOrDetached()
{
    ColorPickerLogic detached;
    detached.updateForegroundColor(hex("336699"), true);
    QCOMPARE(detached.backgroundColor(), ColorValue::black());

    ColorPickerLogic attached;
    attached.setSettings(m_settings);
    QVERIFY(!m_settings->autoApplyComplementary());
    attached.updateForegroundColor(hex("336699"), true);
    QCOMPARE(attached.backgroundColor(), ColorValue::black());
    attached.updateBackgroundColor(hex("112233"), true);
    QCOMPARE(attached.foregroundColor(), hex("336699"));
}

void TestColorPickerLogic::complementRuleOn()
{
    m_settings->saveAutoApplyComplementary(true);
    ColorPickerLogic logic;
    logic.setSettings(m_settings);

    // The complement inverts each channel as 1 − value: 0.2→0.8, 0.4→0.6 and 0.6→0.4.
    // qFuzzyCompare absorbs the rounding of the subtraction.
    const ColorValue picked{0.2, 0.4, 0.6, 0.7};
    logic.updateForegroundColor(picked, true);
    const ColorValue complement = logic.backgroundColor();
    QVERIFY(qFuzzyCompare(complement.red, 0.8) && qFuzzyCompare(complement.green, 0.6)
            && qFuzzyCompare(complement.blue, 0.4));
    // Alpha is carried over unchanged, not inverted.
    QCOMPARE(complement.alpha, 0.7);
    QCOMPARE(logic.backgroundHex(), complement.toHex());

    // A background pick sets every foreground field from the complement,
    // once: the foreground's own complement does not come back.
    logic.updateBackgroundColor(hex("FF0000"), true);
    QCOMPARE(logic.backgroundColor(), hex("FF0000"));
    // FF0000 inverted channel by channel gives 00FFFF. Cyan's own complement would be red again,
    // and the background check above shows it is not reapplied.
    QCOMPARE(logic.foregroundColor(), hex("00FFFF"));
    QCOMPARE(logic.foregroundHex(), QStringLiteral("#00FFFF"));
    QCOMPARE(logic.foregroundColorName(), QStringLiteral("Cyan"));
    QCOMPARE(logic.toneOnToneColors(), generateToneOnTone(hex("00FFFF")));
    QCOMPARE(logic.toneAndToneColors(), generateToneAndTone(hex("00FFFF")));

    // Without propagation the rule is not applied.
    logic.updateForegroundColor(hex("123456"), false);
    QCOMPARE(logic.backgroundColor(), hex("FF0000"));
}

// The logic object must not keep a dangling pointer. Once the SettingsManager in the inner scope
// is destroyed, settings() reports null and the rule saved as on in that store no longer applies.
void TestColorPickerLogic::settingsHeldWeakly()
{
    ColorPickerLogic logic;
    {
        // Uses a separate file in the temporary folder, so turning the rule on here does not
        // change m_settings.
        PreferencesStore preferences(m_config->path() + QStringLiteral("/other.conf"));
        SettingsManager settings(preferences);
        settings.saveAutoApplyComplementary(true);
        logic.setSettings(&settings);
        QCOMPARE(logic.settings(), &settings);
    }
    QVERIFY(!logic.settings());
    logic.updateForegroundColor(hex("336699"), true);
    QCOMPARE(logic.backgroundColor(), ColorValue::black());
}

void TestColorPickerLogic::swapNeverAppliesComplement()
{
    m_settings->saveAutoApplyComplementary(true);
    ColorPickerLogic logic;
    // Both colours are set before settings are attached, so these two updates cannot trigger the
    // rule whatever their flag.
    logic.updateForegroundColor(hex("AABBCC"), false);
    logic.updateBackgroundColor(hex("102030"), false);
    logic.setSettings(m_settings);
    // The rule is on and attached, yet swapping only exchanges the two colours and refreshes their
    // derived fields; no complement replaces either side.
    logic.swapColors();
    QCOMPARE(logic.foregroundColor(), hex("102030"));
    QCOMPARE(logic.backgroundColor(), hex("AABBCC"));
    QCOMPARE(logic.foregroundHex(), QStringLiteral("#102030"));
    QCOMPARE(logic.backgroundHex(), QStringLiteral("#AABBCC"));
    QCOMPARE(logic.toneOnToneColors(), generateToneOnTone(hex("102030")));
    // The expected name comes from the shared name manager rather than a literal, so the check
    // holds whatever list is shipped.
    QCOMPARE(logic.backgroundColorName(), ColorNameManager::shared().findClosestColorName(hex("AABBCC")));
}

// The last two columns are the hex fields after the call. "FFFFFF" and "000000" without "#" mean
// the input was ignored and the starting state stayed. Surrounding blanks and a trailing newline
// are trimmed, and shorthand "#abc" expands to AABBCC. Eight digits are ignored here even though
// ColorValue::fromHex accepts them as alpha-first.
void TestColorPickerLogic::customHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<QString>("expectedForeground");
    QTest::addColumn<QString>("expectedBackground");
    QTest::newRow("shorthand with blanks") << " #abc " << true << "#AABBCC"
                                           << "000000";
    QTest::newRow("six digits to background") << "1a2b3c\n"
                                              << false << "FFFFFF"
                                              << "#1A2B3C";
    // The eight-digit form that the plain parser reads with alpha first is not taken as custom
    // input.
    QTest::newRow("eight digits ignored") << "#12345678" << true << "FFFFFF"
                                          << "000000";
    QTest::newRow("five digits ignored") << "12345" << true << "FFFFFF"
                                         << "000000";
    QTest::newRow("not hex ignored") << "#GGGGGG" << true << "FFFFFF"
                                     << "000000";
    QTest::newRow("two hashes ignored") << "##ABC" << true << "FFFFFF"
                                        << "000000";
    QTest::newRow("empty ignored") << "" << false << "FFFFFF"
                                   << "000000";
}

// The foreground flag picks the side that the hex is applied to; the other side must stay at its
// starting value.
void TestColorPickerLogic::customHex()
{
    QFETCH(QString, text);
    QFETCH(bool, foreground);
    QFETCH(QString, expectedForeground);
    QFETCH(QString, expectedBackground);
    ColorPickerLogic logic;
    logic.setCustomHex(text, foreground);
    QCOMPARE(logic.foregroundHex(), expectedForeground);
    QCOMPARE(logic.backgroundHex(), expectedBackground);
}

// The exact four-line text, with middle dots as separators, which is why the literal is read as
// UTF-8. Its hex values lack "#" in the starting state. White on black has the maximum ratio,
// 21:1, so all three WCAG levels pass.
void TestColorPickerLogic::copyAllTextRightAfterStart()
{
    ColorPickerLogic logic;
    QCOMPARE(logic.generateCopyAllText(),
             QString::fromUtf8(
                 "Foreground: Hex FFFFFF · RGB rgb(255, 255, 255) · HSB hsb(0, 0%, 100%) · HSL hsl(0, 0%, 100%)"
                 " · OpenGL rgba(1.00000, 1.00000, 1.00000, 1.0)\n"
                 "Background: Hex 000000 · RGB rgb(0, 0, 0) · HSB hsb(0, 0%, 0%) · HSL hsl(0, 0%, 0%)"
                 " · OpenGL rgba(0.00000, 0.00000, 0.00000, 1.0)\n"
                 "Contrast Ratio: 21.00:1\n"
                 "WCAG Compliance: AA Large (Pass) · AA (Pass) · AAA (Pass)"));
}

void TestColorPickerLogic::copyAllTextAfterPicks()
{
    ColorPickerLogic logic;
    // 777777 on white has a contrast ratio of 1.05 / (0.1845 + 0.05) ≈ 4.48. That is above 3 but
    // below 4.5, so AA Large passes while AA and AAA fail.
    logic.updateForegroundColor(hex("777777"), true);
    logic.updateBackgroundColor(hex("FFFFFF"), true);
    // Exactly four parts after splitting on newlines means the text ends without a trailing
    // newline.
    const QStringList lines = logic.generateCopyAllText().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QStringLiteral("Foreground: Hex #777777 ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Background: Hex #FFFFFF ")));
    QCOMPARE(lines[2], QStringLiteral("Contrast Ratio: 4.48:1"));
    QCOMPARE(lines[3], QString::fromUtf8("WCAG Compliance: AA Large (Pass) · AA (Fail) · AAA (Fail)"));
}

// The JSON layout is fixed byte for byte: two-space indent, the ratio as the string "21.00", and a
// WCAG object with three booleans. Unlike the text form, hex carries "#" even in the starting
// state. Inside each colour the keys run hex, rgb, hsb, hsl, opengl, name, which is not
// alphabetical, although a QJsonObject stores its keys sorted.
void TestColorPickerLogic::copyAllJsonLayout()
{
    ColorPickerLogic logic;
    const QString expected = QString::fromUtf8(R"json({
  "colors": {
    "foreground": {
      "hex": "#FFFFFF",
      "rgb": "rgb(255, 255, 255)",
      "hsb": "hsb(0, 0%, 100%)",
      "hsl": "hsl(0, 0%, 100%)",
      "opengl": "rgba(1.00000, 1.00000, 1.00000, 1.0)",
      "name": "White"
    },
    "background": {
      "hex": "#000000",
      "rgb": "rgb(0, 0, 0)",
      "hsb": "hsb(0, 0%, 0%)",
      "hsl": "hsl(0, 0%, 0%)",
      "opengl": "rgba(0.00000, 0.00000, 0.00000, 1.0)",
      "name": "Black"
    }
  },
  "ratio": "21.00",
  "wcag": {
    "ratio30": true,
    "ratio45": true,
    "ratio70": true
  }
})json");
    QCOMPARE(logic.generateCopyAllJson(), expected);

    // After a pick the hex still carries exactly one "#", and the text stays JSON.
    logic.updateForegroundColor(hex("1A2B3C"), true);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(logic.generateCopyAllJson().toUtf8(), &error);
    // Parsing the output back proves that the generated text is still valid JSON after a real
    // colour and name are filled in.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject foreground = document.object()[QStringLiteral("colors")][QStringLiteral("foreground")].toObject();
    QCOMPARE(foreground[QStringLiteral("hex")].toString(), QStringLiteral("#1A2B3C"));
    QCOMPARE(foreground[QStringLiteral("name")].toString(), QStringLiteral("Tangaroa"));
}

void TestColorPickerLogic::copyAllThresholds_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("verdicts");
    QTest::addColumn<QList<bool>>("json");
    QTest::newRow("equal colours") << "808080"
                                   << "808080"
                                   << "AA Large (Fail) · AA (Fail) · AAA (Fail)" << QList<bool>{false, false, false};
    QTest::newRow("grey on white") << "777777"
                                   << "FFFFFF"
                                   << "AA Large (Pass) · AA (Fail) · AAA (Fail)" << QList<bool>{true, false, false};
    QTest::newRow("dark grey on white") << "595959"
                                        << "FFFFFF"
                                        << "AA Large (Pass) · AA (Pass) · AAA (Pass)" << QList<bool>{true, true, true};
}

void TestColorPickerLogic::copyAllThresholds()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(QString, verdicts);
    QFETCH(QList<bool>, json);
    ColorPickerLogic logic;
    // Propagation is off and no settings are attached, so each colour is set exactly as given.
    logic.updateForegroundColor(*ColorValue::fromHex(foreground), false);
    logic.updateBackgroundColor(*ColorValue::fromHex(background), false);
    // Only the end of the text is checked, so this row set exercises the thresholds and not the
    // colour lines.
    QVERIFY(logic.generateCopyAllText().endsWith(QStringLiteral("WCAG Compliance: ") + verdicts));
    const QJsonObject wcag =
        QJsonDocument::fromJson(logic.generateCopyAllJson().toUtf8()).object()[QStringLiteral("wcag")].toObject();
    // The JSON verdicts must agree with the text verdicts for the same pair of colours.
    QCOMPARE((QList<bool>{wcag[QStringLiteral("ratio30")].toBool(), wcag[QStringLiteral("ratio45")].toBool(),
                          wcag[QStringLiteral("ratio70")].toBool()}),
             json);
}

// A foreground update emits foregroundHexChanged and toneOnToneColorsChanged once each.
// backgroundColorChanged does not fire, because with no settings the background is untouched.
void TestColorPickerLogic::notifiesChangedFieldsOnly()
{
    ColorPickerLogic logic;
    QSignalSpy hexSpy(&logic, &ColorPickerLogic::foregroundHexChanged);
    QSignalSpy rowSpy(&logic, &ColorPickerLogic::toneOnToneColorsChanged);
    QSignalSpy backgroundSpy(&logic, &ColorPickerLogic::backgroundColorChanged);
    logic.updateForegroundColor(hex("1A2B3C"), true);
    QCOMPARE(hexSpy.count(), 1);
    QCOMPARE(rowSpy.count(), 1);
    QCOMPARE(backgroundSpy.count(), 0);
    // When the hex slot changes, every reader sees the new value already.
    connect(&logic, &ColorPickerLogic::foregroundHexChanged, this,
            [&logic] { QCOMPARE(logic.foregroundHex(), QStringLiteral("#445566")); });
    // A different colour changes the hex again, so its signal fires a second time; the lambda
    // above checks the value during that emission.
    logic.updateForegroundColor(hex("445566"), true);
    QCOMPARE(hexSpy.count(), 2);
}

// Builds main around a QCoreApplication, since no GUI is needed.
QTEST_GUILESS_MAIN(TestColorPickerLogic)
#include "tst_colorpickerlogic.moc"
