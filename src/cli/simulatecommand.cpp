/*
 * Shows each colour argument as it appears under every simulated colour-vision deficiency. In JSON
 * mode each colour gets one object holding its hex and one key per deficiency. In text mode each
 * colour gets labelled hex lines, with blank lines between colours.
 */
#include "color/visionsimulation.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/orderedjson.h"

// Each colour as seen with each simulated colour-vision deficiency.
int simulateCommand(const Invocation &invocation)
{
    if (invocation.arguments.isEmpty()) {
        Console::error(QStringLiteral("simulate: give at least one colour (or - to read them from standard input)"));
        return ExitCode::usage;
    }
    bool first = true;
    return ColorArguments::forEach(invocation.arguments, [&](const ColorValue &color) {
        Console &out = invocation.console;
        // Each JSON object is a line of its own with no blank separator, so `first` only matters
        // for text output.
        if (invocation.json) {
            OrderedJson::Object object;
            object.add(QStringLiteral("hex"), OrderedJson::string(color.toHex()));
            for (VisionDeficiency deficiency : allVisionDeficiencies)
                object.add(visionDeficiencyKey(deficiency),
                           OrderedJson::string(simulateVision(color, deficiency).toHex()));
            out.printLine(object.toJson());
            return;
        }
        if (!first)
            out.printLine(QString());
        first = false;
        // The deficiencies come out in the order of allVisionDeficiencies, the same order as the
        // JSON keys.
        for (VisionDeficiency deficiency : allVisionDeficiencies)
            out.printLine(labelled(visionDeficiencyName(deficiency), simulateVision(color, deficiency).toHex()));
    });
}
