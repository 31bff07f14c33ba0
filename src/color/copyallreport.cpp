/*
 * Builds the "copy all" report of a foreground and a background colour in two forms: plain text
 * lines and indented JSON. Each form computes the contrast ratio once and feeds that one number to
 * the ratio text and to the three WCAG checks. `colorLine` and `colorObject` turn one
 * `ReportedColor` into its notations. The text form writes the hex exactly as the state holds it,
 * while the JSON form passes it through `hexText` with a leading hash.
 */
#include "copyallreport.h"

#include "colorvalue.h"
#include "contrast.h"
#include "platform/orderedjson.h"

#include <QStringList>

namespace CopyAllReport {
namespace {

// A middle dot between spaces, placed between the notations of a colour line and between the WCAG
// verdicts.
const QString separator = QStringLiteral(" \u00B7 ");

QString colorLine(const QString &title, const ReportedColor &reported)
{
    const ColorValue &color = reported.color;
    // The hex goes in as held, with no "#" added. So right after start a line begins "Foreground:
    // Hex FFFFFF · RGB …".
    return title + QStringLiteral(": Hex ") + reported.hex + separator + QStringLiteral("RGB ") + color.toRGBString()
        + separator + QStringLiteral("HSB ") + color.toHSBString() + separator + QStringLiteral("HSL ")
        + color.toHSLString() + separator + QStringLiteral("OpenGL ") + color.toOpenGLString();
}

OrderedJson::Object colorObject(const ReportedColor &reported)
{
    const ColorValue &color = reported.color;
    // Keys are added in the order hex, rgb, hsb, hsl, opengl, name. Only the hex is normalised,
    // through `LeadingHash::with`, so it carries one "#" whether or not the stored text had one.
    return OrderedJson::Object()
        .add(QStringLiteral("hex"), OrderedJson::string(hexText(reported.hex, LeadingHash::with)))
        .add(QStringLiteral("rgb"), OrderedJson::string(color.toRGBString()))
        .add(QStringLiteral("hsb"), OrderedJson::string(color.toHSBString()))
        .add(QStringLiteral("hsl"), OrderedJson::string(color.toHSLString()))
        .add(QStringLiteral("opengl"), OrderedJson::string(color.toOpenGLString()))
        .add(QStringLiteral("name"), OrderedJson::string(reported.name));
}

} // namespace

QString text(const ReportedColor &foreground, const ReportedColor &background)
{
    // One ratio serves both the printed figure and every verdict, so a verdict can never disagree
    // with the ratio shown beside it.
    const double ratio = contrastRatio(foreground.color, background.color);
    const auto verdict = [](const QString &level, bool passes) {
        // For example, level "AA" with `passes` true gives "AA (" plus `verdictText(true)` plus
        // ")".
        return level + QStringLiteral(" (") + verdictText(passes) + u')';
    };
    // Exactly four entries, joined by single newlines with none after the last line.
    return QStringList{
        colorLine(QStringLiteral("Foreground"), foreground),
        colorLine(QStringLiteral("Background"), background),
        QStringLiteral("Contrast Ratio: ") + contrastRatioText(ratio) + QStringLiteral(":1"),
        QStringLiteral("WCAG Compliance: ") + verdict(QStringLiteral("AA Large"), passesLargeAA(ratio)) + separator
            + verdict(QStringLiteral("AA"), passesNormalAA(ratio)) + separator
            + verdict(QStringLiteral("AAA"), passesNormalAAA(ratio)),
    }
        .join(u'\n');
}

QString json(const ReportedColor &foreground, const ReportedColor &background)
{
    const double ratio = contrastRatio(foreground.color, background.color);
    // The ratio is stored as the same string the text form prints, not as a number. The wcag
    // entries are booleans from the same three checks as the text form.
    const OrderedJson::Object report =
        OrderedJson::Object()
            .add(QStringLiteral("colors"),
                 OrderedJson::Object()
                     .add(QStringLiteral("foreground"), colorObject(foreground))
                     .add(QStringLiteral("background"), colorObject(background)))
            .add(QStringLiteral("ratio"), OrderedJson::string(contrastRatioText(ratio)))
            .add(QStringLiteral("wcag"),
                 OrderedJson::Object()
                     .add(QStringLiteral("ratio30"), OrderedJson::boolean(passesLargeAA(ratio)))
                     .add(QStringLiteral("ratio45"), OrderedJson::boolean(passesNormalAA(ratio)))
                     .add(QStringLiteral("ratio70"), OrderedJson::boolean(passesNormalAAA(ratio))));
    // `toIndentedJson` yields bytes, which are decoded as UTF-8 so any colour name survives.
    return QString::fromUtf8(report.toIndentedJson());
}

} // namespace CopyAllReport
