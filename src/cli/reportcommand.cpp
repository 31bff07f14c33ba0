/*
 * Prints the Copy-all report for each foreground and background pair read from the two arguments,
 * as text or JSON depending on the invocation's json flag. A blank line goes between successive
 * reports. Any other number of arguments is a usage error. The exit code is whatever forEachPair
 * returns, since the callback only prints.
 */
#include "color/colornamemanager.h"
#include "color/copyallreport.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"

// The "Copy all" text (or JSON) of two colours, as the app copies it.
int reportCommand(const Invocation &invocation)
{
    if (invocation.arguments.size() != 2) {
        Console::error(QStringLiteral("report: give a foreground and a background colour"));
        return ExitCode::usage;
    }
    bool first = true;
    return ColorArguments::forEachPair(
        invocation.arguments[0], invocation.arguments[1],
        [&](const ColorValue &foreground, const ColorValue &background) {
            // Pairs each colour with its hex text and the closest name in the shared colour-name
            // list.
            const auto reported = [](const ColorValue &color) {
                return CopyAllReport::ReportedColor{color, color.toHex(),
                                                    ColorNameManager::shared().findClosestColorName(color)};
            };
            // The blank separator comes only between pairs, never before the first, and is printed
            // in JSON mode as well.
            if (!first)
                invocation.console.printLine(QString());
            first = false;
            invocation.console.printLine(invocation.json
                                             ? CopyAllReport::json(reported(foreground), reported(background))
                                             : CopyAllReport::text(reported(foreground), reported(background)));
        });
}
