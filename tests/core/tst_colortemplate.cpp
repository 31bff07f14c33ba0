/*
 * Checks ColorTemplate, which fills a user-written template by replacing brace placeholders with a
 * colour's values, and the CopyTemplates and CopyChoice types that validate, store and apply such
 * formats. Every fill goes through a name lookup that returns a fixed name. When fill yields a
 * Problem instead of text, the result becomes text starting with "problem: ", so a single QCOMPARE
 * covers both outcomes. The tests cover all 16 placeholders on colours at the ends of each range,
 * brace escaping, the kind and position reported for malformed templates, preset output against
 * the built-in notations, checking a format against the others, the JSON round trip with dropped
 * entries, and how a choice falls back to its notation.
 */
#include "color/colortemplate.h"
#include "color/copychoice.h"
#include "color/copytemplate.h"
#include "color/oklab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// Dereferences the strict parser's optional without a check; only valid hex literals are passed.
ColorValue hex(const char *text) { return *ColorValue::fromHex(QString::fromLatin1(text)); }

// A name list of one entry a test chooses, so that names do not depend on the shipped list.
ColorTemplate::NameLookup named(const QString &name)
{
    // The lambda captures the name by value, so it outlives the argument, and it ignores the
    // colour it is given.
    return [name](const ColorValue &) { return name; };
}

QString filled(const QString &text, const ColorValue &color, const QString &name = QStringLiteral("Any"))
{
    const auto result = ColorTemplate::fill(text, color, named(name));
    // fill returns a variant; its Problem alternative is turned into its message so that a failure
    // shows up as readable text in a comparison.
    return std::holds_alternative<QString>(result) ? std::get<QString>(result)
                                                   : QStringLiteral("problem: ") + std::get<ColorTemplate::Problem>(result).message();
}

// Builds a CopyTemplate from id, display name and template text, in that order.
CopyTemplate own(const QString &id, const QString &name, const QString &text) { return {id, name, text}; }

} // namespace

// Templates of one's own: every placeholder on the colours at the ends of
// each range, the faults a hand-written template has, and the formats kept
// around them.
class TestColorTemplate : public QObject
{
    Q_OBJECT

private slots:
    // The expected fields follow the placeholder order: hex in lower and upper case without "#",
    // 0–255 channels, 0–1 channels with three decimals, HSL hue in degrees with saturation and
    // lightness as percentages, then OKLCH with L as a percentage to two decimals, C to four
    // decimals and H to two. For example, 808080 gives 128/255 = 0.50196, written 0.502, and
    // lightness 50. The slug lowercases the name, drops accents and turns runs of other characters
    // into one hyphen with none at the ends, so "Été Indien!" becomes "ete-indien".
    void everyPlaceholder_data()
    {
        QTest::addColumn<ColorValue>("color");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // {hex}|{HEX}|{r}|{g}|{b}|{rf}|{gf}|{bf}|{h}|{s}|{l}|{L}|{C}|{H}|{name}|{name-slug}
        QTest::newRow("black") << hex("000000") << "Black"
                               << "000000|000000|0|0|0|0.000|0.000|0.000|0|0|0|0.00|0|0|Black|black";
        QTest::newRow("white") << hex("FFFFFF") << "White"
                               << "ffffff|FFFFFF|255|255|255|1.000|1.000|1.000|0|0|100|100.00|0|0|White|white";
        // No chroma: hue and chroma are written 0, as the OKLCH notation does.
        QTest::newRow("grey") << hex("808080") << "Grey"
                              << "808080|808080|128|128|128|0.502|0.502|0.502|0|0|50|59.99|0|0|Grey|grey";
        QTest::newRow("blue") << hex("1E3A8A") << "Été Indien!"
                              << "1e3a8a|1E3A8A|30|58|138|0.118|0.227|0.541|224|64|33|37.91|0.1378|265.52|Été "
                                 "Indien!|ete-indien";
        // A name of signs only still gives a word to name a property with.
        QTest::newRow("name without letters") << hex("FDE68A") << "!!!"
                                              << "fde68a|FDE68A|253|230|138|0.992|0.902|0.541|48|97|77|92.43|0.1151|"
                                                 "95.75|!!!|color";
    }

    // Requires exactly 16 placeholders in a fixed order, so adding one means changing this count
    // and every expected row above.
    void everyPlaceholder()
    {
        QFETCH(ColorValue, color);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ColorTemplate::placeholders().size(), 16);
        QString all;
        for (const QString &placeholder : ColorTemplate::placeholders())
            all += (all.isEmpty() ? QString() : QStringLiteral("|")) + u'{' + placeholder + u'}';
        QCOMPARE(filled(all, color, name), expected);
    }

    // Doubled braces stand for literal braces. In "{{{hex}}}", the "{{" gives "{", then "{hex}" is
    // filled, then "}}" gives "}".
    void textAroundAndBraces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no placeholder") << "plain text" << "plain text";
        QTest::newRow("doubled braces") << "{{hex}} is {hex}" << "{hex} is 1a2b3c";
        QTest::newRow("braces around a placeholder") << ".a {{ color: #{hex}; }}" << ".a { color: #1a2b3c; }";
        QTest::newRow("three braces") << "{{{hex}}}" << "{1a2b3c}";
        // 1A is 26, so "{r}{r}" gives "2626": a placeholder may repeat.
        QTest::newRow("same placeholder twice") << "{r}{r}" << "2626";
        QTest::newRow("unicode around") << "« {HEX} »" << "« 1A2B3C »";
    }

    void textAroundAndBraces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(filled(text, hex("1A2B3C")), expected);
        // Every text here is valid, so check must return nullopt for each one, in agreement with
        // fill.
        QCOMPARE(ColorTemplate::check(text), std::nullopt);
    }

    // The position is the zero-based index of the offending brace. For "#{hexx};" that is the "{"
    // at 1, and in "{hex}}" the "}" at 5 is left over after "{hex}" closes at 4. Only the first
    // unknown placeholder is reported, here {x} at 4. In "{hex {r}" a new "{" before any "}" makes
    // the brace at 0 unclosed, rather than reading "hex {r" as a name.
    void problems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");

        using Kind = ColorTemplate::Problem::Kind;
        QTest::newRow("unknown") << "#{hexx};" << int(Kind::unknownPlaceholder) << "hexx" << 1
                                 << "unknown placeholder {hexx}";
        // Names are case-sensitive: {Hex} is not {hex} nor {HEX}.
        QTest::newRow("wrong case") << "{Hex}" << int(Kind::unknownPlaceholder) << "Hex" << 0
                                    << "unknown placeholder {Hex}";
        QTest::newRow("spaces inside") << "{ hex }" << int(Kind::unknownPlaceholder) << " hex " << 0
                                       << "unknown placeholder { hex }";
        QTest::newRow("empty") << "a{}b" << int(Kind::unknownPlaceholder) << "" << 1 << "unknown placeholder {}";
        QTest::newRow("the first of two") << "{r} {x} {y}" << int(Kind::unknownPlaceholder) << "x" << 4
                                          << "unknown placeholder {x}";
        QTest::newRow("unclosed at the end") << "#{hex" << int(Kind::unclosedPlaceholder) << "" << 1
                                             << "a placeholder opened with { is not closed with }";
        QTest::newRow("unclosed before another") << "{hex {r}" << int(Kind::unclosedPlaceholder) << "" << 0
                                                 << "a placeholder opened with { is not closed with }";
        QTest::newRow("lone closing brace") << "a } b" << int(Kind::loneClosingBrace) << "" << 2
                                            << "a } closes no placeholder; write }} for the brace itself";
        QTest::newRow("closing brace after a placeholder") << "{hex}}" << int(Kind::loneClosingBrace) << "" << 5
                                                           << "a } closes no placeholder; write }} for the brace itself";
    }

    // check and fill must report the identical Problem for the same text, and its message is built
    // from the kind and the placeholder.
    void problems()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, placeholder);
        QFETCH(int, position);
        QFETCH(QString, message);

        // The kind passes through the data table as an int and is cast back to build the expected
        // Problem.
        const ColorTemplate::Problem expected{ColorTemplate::Problem::Kind(kind), placeholder, position};
        QCOMPARE(ColorTemplate::check(text), std::optional(expected));
        const auto result = ColorTemplate::fill(text, hex("1A2B3C"), named(QStringLiteral("Any")));
        QVERIFY(std::holds_alternative<ColorTemplate::Problem>(result));
        QCOMPARE(std::get<ColorTemplate::Problem>(result), expected);
        QCOMPARE(expected.message(), message);
    }

    // The presets write what the notations write, to the digit.
    void presetsAgreeWithTheNotations_data()
    {
        // The rows include the ends of each range, plus FF0000 beside FE0000 and a spring green,
        // so that channel rounding is compared digit for digit.
        QTest::addColumn<ColorValue>("color");
        for (const char *text : {"000000", "FFFFFF", "808080", "1E3A8A", "FF0000", "FE0000", "00FF7F"})
            QTest::newRow(text) << hex(text);
    }

    void presetsAgreeWithTheNotations()
    {
        QFETCH(ColorValue, color);
        // Looks a preset up by display name; a missing one gives an empty CopyTemplate, whose
        // output then fails the comparison.
        const auto preset = [](const char *name) {
            for (const CopyTemplate &format : CopyTemplates::presets())
                if (format.name == QLatin1StringView(name))
                    return format;
            return CopyTemplate{};
        };
        QCOMPARE(CopyTemplates::presets().size(), 5);
        // The CSS hex preset is the hex notation in lower case with its "#". The rgb() preset is
        // the RGB notation with its commas removed.
        QCOMPARE(filled(preset("CSS hex").text, color), color.toHex().toLower());
        QCOMPARE(filled(preset("CSS oklch()").text, color), okLchText(color));
        const QString rgb = color.toRGBString();
        QCOMPARE(filled(preset("CSS rgb()").text, color), QString(rgb).remove(u','));
        // mid(1) drops the "#", so the Qt preset writes "QColor(0x" followed by six lower-case
        // digits and ")".
        QCOMPARE(filled(preset("Qt").text, color), QStringLiteral("QColor(0x") + color.toHex().mid(1).toLower() + u')');
        // The variable name comes from the slug of the colour name: "Dark Slate Grey" becomes
        // "--dark-slate-grey".
        QCOMPARE(filled(preset("CSS variable").text, color, QStringLiteral("Dark Slate Grey")),
                 QStringLiteral("--dark-slate-grey: ") + color.toHex().toLower() + u';');
    }

    // An empty problem string means problemOf found nothing. Names are trimmed and compared
    // without case, so "css HEX" clashes with the preset "CSS hex" and " Swift " clashes with the
    // other format's "Swift". Keeping id "b" under its own name is allowed, so a format is not
    // compared with itself. 41 and 201 characters lie just past the limits of 40 and 200.
    void problemOfAFormat_data()
    {
        QTest::addColumn<CopyTemplate>("format");
        QTest::addColumn<QString>("problem");

        QTest::newRow("good") << own("a", "Sass", "${name-slug}: #{hex};") << "";
        QTest::newRow("empty name") << own("a", "  ", "{hex}") << "the format needs a name";
        QTest::newRow("long name") << own("a", QString(41, u'n'), "{hex}") << "the name is longer than 40 characters";
        QTest::newRow("name of a preset") << own("a", "css HEX", "{hex}") << "another format is named \"CSS hex\"";
        QTest::newRow("name of another") << own("a", " Swift ", "{hex}") << "another format is named \"Swift\"";
        QTest::newRow("same format renamed") << own("b", "Swift", "{hex}") << "";
        QTest::newRow("empty template") << own("a", "A", "") << "the template is empty";
        QTest::newRow("long template") << own("a", "A", QString(201, u'x'))
                                       << "the template is longer than 200 characters";
        QTest::newRow("unknown placeholder") << own("a", "A", "{hexx}") << "unknown placeholder {hexx}";
    }

    void problemOfAFormat()
    {
        QFETCH(CopyTemplate, format);
        QFETCH(QString, problem);
        const QList<CopyTemplate> others = {own("b", "Swift", "{rf}")};
        // value_or maps "no problem" to an empty string, so it compares equal to the empty
        // expected column.
        QCOMPARE(CopyTemplates::problemOf(format, others).value_or(QString()), problem);
    }

    // The two valid formats survive a round trip through JSON unchanged, including the
    // brace-escaped "{{{r}}}", and the result is marked complete.
    void storedListKeepsWhatPassesTheChecks()
    {
        QJsonArray array = CopyTemplates::toJson({own("a", "A", "{hex}"), own("b", "B", "{{{r}}}")});
        QCOMPARE(CopyTemplates::fromJson(array)->formats,
                 (QList<CopyTemplate>{own("a", "A", "{hex}"), own("b", "B", "{{{r}}}")}));
        QVERIFY(CopyTemplates::fromJson(array)->complete);

        // Each appended entry is dropped: an unknown placeholder, a repeated id "a", an id that is
        // not a string, a name "a" that clashes with "A" regardless of case, a missing template,
        // and a value that is not an object. Any drop clears complete, while the valid entries
        // keep their order.
        array.append(QJsonObject{{"id", "c"}, {"name", "C"}, {"template", "{hexx}"}});
        array.append(QJsonObject{{"id", "a"}, {"name", "Same id"}, {"template", "{hex}"}});
        array.append(QJsonObject{{"id", 4}, {"name", "D"}, {"template", "{hex}"}});
        array.append(QJsonObject{{"id", "e"}, {"name", "a"}, {"template", "{hex}"}});
        array.append(QJsonObject{{"id", "f"}, {"name", "F"}});
        array.append(QStringLiteral("not a format"));
        const auto decoded = CopyTemplates::fromJson(array);
        QVERIFY(decoded);
        QVERIFY(!decoded->complete);
        QCOMPARE(decoded->formats, (QList<CopyTemplate>{own("a", "A", "{hex}"), own("b", "B", "{{{r}}}")}));

        // No more than can be made in the editor.
        QJsonArray many;
        // 25 entries, all distinct and valid, are cut to maxOwn, and being cut also clears
        // complete.
        for (int i = 0; i < 25; ++i)
            many.append(QJsonObject{{"id", QString::number(i)}, {"name", QString::number(i)}, {"template", "{hex}"}});
        QCOMPARE(CopyTemplates::fromJson(many)->formats.size(), CopyTemplates::maxOwn);
        QVERIFY(!CopyTemplates::fromJson(many)->complete);

        // A JSON value that is not an array yields nullopt rather than an empty list.
        QCOMPARE(CopyTemplates::fromJson(QJsonObject{}), std::nullopt);
    }

    void choiceCopiesTheFormatOrItsNotation()
    {
        // A plain notation shows its hex with "#" but copies it without. A format copies exactly
        // what it shows.
        const ColorValue color = hex("1A2B3C");
        const CopyChoice notation{CopyFormat::hex, std::nullopt};
        QCOMPARE(notation.label(), QStringLiteral("HEX"));
        QCOMPARE(notation.shownText(color), QStringLiteral("#1A2B3C"));
        QCOMPARE(notation.copiedText(color), QStringLiteral("1A2B3C"));

        const CopyChoice format{CopyFormat::hex, own("a", "Hash", "#{hex}")};
        QCOMPARE(format.label(), QStringLiteral("Hash"));
        QCOMPARE(format.shownText(color), QStringLiteral("#1a2b3c"));
        // A format copies exactly what it writes, "#" and all.
        QCOMPARE(format.copiedText(color), QStringLiteral("#1a2b3c"));

        // A format that cannot be filled (kept by an older check) copies the notation.
        const CopyChoice broken{CopyFormat::rgb, own("b", "Broken", "{nope}")};
        QCOMPARE(broken.copiedText(color), QStringLiteral("rgb(26, 43, 60)"));
    }
};

QTEST_GUILESS_MAIN(TestColorTemplate)
#include "tst_colortemplate.moc"
