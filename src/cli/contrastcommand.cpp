/*
 * Reads exactly two colour arguments. For each foreground and background pair they give, it
 * computes the WCAG ratio, its compliance summary and the APCA value once. It then writes either
 * one JSON object per pair or a labelled text block. The four pass verdicts come from that one
 * ratio, and the per-deficiency ratios come from the two colours, so both output forms report the
 * same numbers.
 */
#include "color/apca.h"
#include "color/contrast.h"
#include "color/visionsimulation.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/orderedjson.h"

// The WCAG contrast ratio of two colours with its verdicts, the APCA contrast
// and the ratio under each simulated colour-vision deficiency.
int contrastCommand(const Invocation &invocation)
{
    // Any other count, one colour or three, is a usage error before any colour is parsed.
    if (invocation.arguments.size() != 2) {
        Console::error(QStringLiteral("contrast: give a foreground and a background colour"));
        return ExitCode::usage;
    }
    // Only the text form uses this, to put a blank line between the blocks of successive pairs;
    // JSON lines need no separator.
    bool first = true;
    return ColorArguments::forEachPair(
        invocation.arguments[0], invocation.arguments[1],
        [&](const ColorValue &foreground, const ColorValue &background) {
            const double ratio = contrastRatio(foreground, background);
            const ComplianceSummary summary = checkWCAG3Compliance(ratio);
            // APCA is directional, so foreground and background are passed in the order given.
            const double lc = apcaContrast(foreground, background);
            Console &out = invocation.console;
            if (invocation.json) {
                OrderedJson::Object vision;
                // Keys are added in the order of allVisionDeficiencies, which fixes their order in
                // the vision object.
                for (VisionDeficiency deficiency : allVisionDeficiencies)
                    vision.add(visionDeficiencyKey(deficiency),
                               OrderedJson::number(simulatedContrastRatio(foreground, background, deficiency)));
                out.printLine(OrderedJson::Object()
                                  .add(QStringLiteral("ratio"), OrderedJson::number(ratio))
                                  .add(QStringLiteral("title"), OrderedJson::string(summary.title))
                                  .add(QStringLiteral("score"), OrderedJson::string(summary.score))
                                  .add(QStringLiteral("level"), OrderedJson::string(wcagLevelName(summary.level)))
                                  .add(QStringLiteral("normalAA"), OrderedJson::boolean(passesNormalAA(ratio)))
                                  .add(QStringLiteral("normalAAA"), OrderedJson::boolean(passesNormalAAA(ratio)))
                                  .add(QStringLiteral("largeAA"), OrderedJson::boolean(passesLargeAA(ratio)))
                                  .add(QStringLiteral("largeAAA"), OrderedJson::boolean(passesLargeAAA(ratio)))
                                  .add(QStringLiteral("apcaLc"), OrderedJson::number(lc))
                                  .add(QStringLiteral("apcaLevel"), OrderedJson::string(apcaLevelText(lc)))
                                  .add(QStringLiteral("vision"), vision)
                                  .toJson());
                // One JSON line per pair; the text block below is skipped.
                return;
            }
            if (!first)
                out.printLine(QString());
            first = false;
            // The ratio texts get this suffix, so each reads as a ratio against one.
            const QString colon1 = QStringLiteral(":1");
            out.printLine(labelled(QStringLiteral("Ratio"), contrastRatioText(ratio) + colon1));
            out.printLine(
                labelled(QStringLiteral("Summary"), summary.title + QStringLiteral(" (") + summary.score + u')'));
            out.printLine(labelled(QStringLiteral("Normal AA"), verdictText(passesNormalAA(ratio))));
            out.printLine(labelled(QStringLiteral("Normal AAA"), verdictText(passesNormalAAA(ratio))));
            out.printLine(labelled(QStringLiteral("Large AA"), verdictText(passesLargeAA(ratio))));
            out.printLine(labelled(QStringLiteral("Large AAA"), verdictText(passesLargeAAA(ratio))));
            out.printLine(
                labelled(QStringLiteral("APCA"), apcaValueText(lc) + QStringLiteral(" (") + apcaLevelText(lc) + u')'));
            // One line per deficiency, labelled by its display name, with the ratio of the two
            // colours as simulated for it.
            for (VisionDeficiency deficiency : allVisionDeficiencies)
                out.printLine(
                    labelled(visionDeficiencyName(deficiency),
                             contrastRatioText(simulatedContrastRatio(foreground, background, deficiency)) + colon1));
        });
}
