/*
 * Checks KeyCombination, a key code plus a modifier mask, in each form it converts to and from.
 * The forms are a Qt key with modifiers, display text such as "Ctrl+Shift+P", and compact JSON
 * with carbonKeyCode and carbonModifiers. Table-driven tests pin single cases. Loops over every
 * code from 0 to lastKeyCode check that toQt with fromQt, and displayText with fromDisplayText,
 * read back to the same value. The parsing functions return std::optional, which is empty when the
 * input cannot be read.
 */
#include "platform/keycombination.h"

#include <QTest>

namespace {

// Short names for the four modifier bits, so the table rows can write masks such as command |
// shift.
constexpr int command = KeyCombination::command;
constexpr int shift = KeyCombination::shift;
constexpr int option = KeyCombination::option;
constexpr int control = KeyCombination::control;

// The highest virtual key code of the classic key-code set.
constexpr int lastKeyCode = 127;

} // namespace

// Lets KeyCombination be used as a QTest data column type and fetched with QFETCH.
Q_DECLARE_METATYPE(KeyCombination)

char *toString(const KeyCombination &keys)
{
    // QTest calls this overload to print a KeyCombination as "{code, mask}" when QCOMPARE fails;
    // QTest::toString(QString) returns a new[] buffer that QTest frees.
    return QTest::toString(QStringLiteral("{%1, %2}").arg(keys.carbonKeyCode).arg(keys.carbonModifiers));
}

class TestKeyCombination : public QObject
{
    Q_OBJECT

private slots:
    void fromQt_data();
    void fromQt();
    void everyKnownCodeSurvivesQtAndBack();
    void displayText_data();
    void displayText();
    void displayTextReadsBack();
    void fromDisplayText_data();
    void fromDisplayText();
    void jsonForm();
    void fromJson_data();
    void fromJson();
    void usableSystemWide_data();
    void usableSystemWide();
};

void TestKeyCombination::usableSystemWide_data()
{
    QTest::addColumn<KeyCombination>("keys");
    QTest::addColumn<bool>("usable");
    // A command, option or control modifier makes a key usable, and so does a function key, alone
    // or with Shift; a plain key alone or with only Shift is not usable.
    QTest::newRow("Ctrl+P") << KeyCombination{35, command} << true;
    QTest::newRow("Alt+Space") << KeyCombination{49, option} << true;
    QTest::newRow("Super+Left") << KeyCombination{123, control} << true;
    QTest::newRow("F5 alone") << KeyCombination{96, 0} << true;
    QTest::newRow("Shift+F1") << KeyCombination{122, shift} << true;
    QTest::newRow("letter alone") << KeyCombination{0, 0} << false;
    QTest::newRow("Shift+letter") << KeyCombination{0, shift} << false;
    // Space and keypad digits count as plain keys here, and code 10 is unknown (it displays as
    // Key10 below), so alone they are refused.
    QTest::newRow("Space alone") << KeyCombination{49, 0} << false;
    QTest::newRow("keypad digit alone") << KeyCombination{87, 0} << false;
    QTest::newRow("unknown code alone") << KeyCombination{10, 0} << false;
}

void TestKeyCombination::usableSystemWide()
{
    QFETCH(KeyCombination, keys);
    QFETCH(bool, usable);
    QCOMPARE(keys.isUsableSystemWide(), usable);
}

void TestKeyCombination::fromQt_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mask");

    // Qt modifiers map onto the mask as Control to command, Alt to option, Shift to shift and Meta
    // to control, as the rows below show.
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << (Qt::ControlModifier | Qt::ShiftModifier) << true << 35
                                  << (command | shift);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << 49 << 0;
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::AltModifier) << true << 122 << option;
    QTest::newRow("Super+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << true << 0 << control;
    QTest::newRow("all four modifiers") << int(
        Qt::Key_Z) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)
                                        << true << 6 << (command | shift | option | control);
    // KeypadModifier selects the keypad key: 5 gives 87 with it and 23 without it, and the flag
    // itself never appears in the mask.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << 87 << 0;
    QTest::newRow("main 5") << int(Qt::Key_5) << Qt::KeyboardModifiers() << true << 23 << 0;
    // Key_Enter maps to the keypad code 76 even without KeypadModifier, while Return has its own
    // code, 36.
    QTest::newRow("keypad Enter without the flag") << int(Qt::Key_Enter) << Qt::KeyboardModifiers() << true << 76 << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 36 << 0;
    // Keypad Home still gives the same code, 115, as Home, unlike keypad 5 and keypad +.
    QTest::newRow("keypad Home is Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true
                                         << 115 << 0;
    // Qt reports the shifted symbol, and fromQt maps it back to the key it is typed on: ! gives
    // 18, and + with Shift gives 24, with shift kept in the mask.
    QTest::newRow("Shift+1 reported as !")
        << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << 18 << shift;
    QTest::newRow("Ctrl+Shift+= reported as +")
        << int(Qt::Key_Plus) << (Qt::ControlModifier | Qt::ShiftModifier) << true << 24 << (command | shift);
    QTest::newRow("keypad + stays the keypad key")
        << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << 69 << 0;
    // A key with no code and a lone modifier press give an empty optional, so the code and mask
    // columns go unused in these rows.
    QTest::newRow("F21 has no code") << int(Qt::Key_F21) << Qt::KeyboardModifiers() << false << 0 << 0;
    QTest::newRow("a lone modifier") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0
                                     << 0;
}

void TestKeyCombination::fromQt()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, mapped);
    QFETCH(int, code);
    QFETCH(int, mask);

    const auto keys = KeyCombination::fromQt(qtKey, modifiers);
    QCOMPARE(keys.has_value(), mapped);
    if (mapped)
        QCOMPARE(*keys, (KeyCombination{code, mask}));
}

void TestKeyCombination::everyKnownCodeSurvivesQtAndBack()
{
    // All four modifiers are set at once, so the whole mask must survive the round trip as well.
    const int mask = command | shift | option | control;
    int known = 0;
    for (int code = 0; code <= lastKeyCode; ++code) {
        const KeyCombination keys{code, mask};
        const auto qt = keys.toQt();
        // Codes that toQt cannot map are skipped; each code it maps must come back through fromQt
        // unchanged.
        if (!qt)
            continue;
        ++known;
        QCOMPARE(KeyCombination::fromQt(qt->first, qt->second), std::optional(keys));
    }
    // Letters, digits, punctuation, keypad, function and navigation keys.
    QVERIFY2(known > 90, qPrintable(QString::number(known)));
}

void TestKeyCombination::displayText_data()
{
    QTest::addColumn<KeyCombination>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("Ctrl+Shift+P") << KeyCombination{35, command | shift} << QStringLiteral("Ctrl+Shift+P");
    // Whatever bits are set, modifiers are written in the fixed order Ctrl, Alt, Shift, Super,
    // with command as Ctrl, option as Alt and control as Super.
    QTest::newRow("modifier order") << KeyCombination{35, control | shift | option | command}
                                    << QStringLiteral("Ctrl+Alt+Shift+Super+P");
    QTest::newRow("no modifier") << KeyCombination{49, 0} << QStringLiteral("Space");
    QTest::newRow("function key") << KeyCombination{122, option} << QStringLiteral("Alt+F1");
    // Keypad keys carry a "Num+" prefix, so keypad plus reads "Num++" while the main minus key
    // reads just "-".
    QTest::newRow("keypad digit") << KeyCombination{87, command} << QStringLiteral("Ctrl+Num+5");
    QTest::newRow("keypad plus") << KeyCombination{69, 0} << QStringLiteral("Num++");
    QTest::newRow("main minus") << KeyCombination{27, command} << QStringLiteral("Ctrl+-");
    // A code with no name is written as Key followed by the number, so it can still be read back.
    QTest::newRow("unknown code") << KeyCombination{10, shift} << QStringLiteral("Shift+Key10");
}

void TestKeyCombination::displayText()
{
    QFETCH(KeyCombination, keys);
    QFETCH(QString, text);
    QCOMPARE(keys.displayText(), text);
}

void TestKeyCombination::displayTextReadsBack()
{
    for (int code = 0; code <= lastKeyCode; ++code) {
        // Three masks per code, none, command|shift and option|control, so each modifier bit is
        // covered at least once.
        for (int mask : {0, command | shift, option | control}) {
            const KeyCombination keys{code, mask};
            // Every code from 0 to 127, named or not, must parse back from its display text to the
            // same combination.
            QCOMPARE(KeyCombination::fromDisplayText(keys.displayText()), std::optional(keys));
        }
    }
}

void TestKeyCombination::fromDisplayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<KeyCombination>("keys");

    // Parsing ignores letter case and takes Control, Option and Meta as other names for command,
    // option and control.
    QTest::newRow("any letter case") << QStringLiteral("ctrl+SHIFT+p") << true << KeyCombination{35, command | shift};
    QTest::newRow("other modifier names")
        << QStringLiteral("Control+Option+Meta+X") << true << KeyCombination{7, command | option | control};
    // Blanks around names and plus signs are dropped.
    QTest::newRow("blanks") << QStringLiteral(" Ctrl + P ") << true << KeyCombination{35, command};
    QTest::newRow("lone key") << QStringLiteral("Esc") << true << KeyCombination{53, 0};
    // Plain "Enter" names the keypad key 76, the same code that Key_Enter maps to.
    QTest::newRow("Enter is the keypad key") << QStringLiteral("Enter") << true << KeyCombination{76, 0};
    QTest::newRow("keypad period") << QStringLiteral("Shift+Num+.") << true << KeyCombination{65, shift};
    QTest::newRow("unknown modifier") << QStringLiteral("Hyper+P") << false << KeyCombination{};
    QTest::newRow("no key") << QStringLiteral("Ctrl+") << false << KeyCombination{};
    QTest::newRow("empty") << QString() << false << KeyCombination{};
    // "Ctrl++" is refused because + exists only as the keypad key, written Num++; likewise Num+
    // takes only keys that have a keypad version.
    QTest::newRow("no main plus key") << QStringLiteral("Ctrl++") << false << KeyCombination{};
    QTest::newRow("no keypad letter") << QStringLiteral("Num+P") << false << KeyCombination{};
    QTest::newRow("unknown key name") << QStringLiteral("Ctrl+Foo") << false << KeyCombination{};
    // "Key-5" is refused, so the KeyN form takes no negative number.
    QTest::newRow("negative code") << QStringLiteral("Key-5") << false << KeyCombination{};
}

void TestKeyCombination::fromDisplayText()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(KeyCombination, keys);

    const auto parsed = KeyCombination::fromDisplayText(text);
    QCOMPARE(parsed.has_value(), read);
    if (read)
        QCOMPARE(*parsed, keys);
}

void TestKeyCombination::jsonForm()
{
    const KeyCombination keys{35, command | shift};
    // The JSON is compact with carbonKeyCode first, and command|shift is written as 768.
    QCOMPARE(keys.toJson(), QByteArray(R"({"carbonKeyCode":35,"carbonModifiers":768})"));
    QCOMPARE(KeyCombination::fromJson(keys.toJson()), std::optional(keys));
}

void TestKeyCombination::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("read");
    QTest::addColumn<KeyCombination>("keys");

    // Member order and spacing do not matter, and carbonModifiers 4096 reads as the control bit.
    QTest::newRow("members in any order, spaced")
        << QByteArray(R"({ "carbonModifiers": 4096, "carbonKeyCode": 0 })") << true << KeyCombination{0, control};
    // Unknown members are ignored, but both known members must be present.
    QTest::newRow("extra member") << QByteArray(R"({"carbonKeyCode":49,"carbonModifiers":0,"x":1})") << true
                                  << KeyCombination{49, 0};
    QTest::newRow("missing modifiers") << QByteArray(R"({"carbonKeyCode":49})") << false << KeyCombination{};
    // Values must be JSON numbers holding a whole number within int range, so "49", 49.5 and 1e12
    // are all refused.
    QTest::newRow("code as text") << QByteArray(R"({"carbonKeyCode":"49","carbonModifiers":0})") << false
                                  << KeyCombination{};
    QTest::newRow("fraction") << QByteArray(R"({"carbonKeyCode":49.5,"carbonModifiers":0})") << false
                              << KeyCombination{};
    QTest::newRow("beyond int") << QByteArray(R"({"carbonKeyCode":1e12,"carbonModifiers":0})") << false
                                << KeyCombination{};
    // Only a JSON object is accepted, so an array, non-JSON text and empty input each give an
    // empty optional.
    QTest::newRow("array") << QByteArray("[35,768]") << false << KeyCombination{};
    QTest::newRow("not json") << QByteArray("Ctrl+P") << false << KeyCombination{};
    QTest::newRow("empty") << QByteArray() << false << KeyCombination{};
}

void TestKeyCombination::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, read);
    QFETCH(KeyCombination, keys);

    const auto parsed = KeyCombination::fromJson(json);
    QCOMPARE(parsed.has_value(), read);
    if (read)
        QCOMPARE(*parsed, keys);
}

QTEST_GUILESS_MAIN(TestKeyCombination)
#include "tst_keycombination.moc"
