/*
 * Finds, for each foreground and background pair, the nearest passing colour that
 * nearestPassingColor returns for a WCAG contrast minimum. That minimum comes from the --level
 * option and the large-text flag. A pair that cannot pass is reported on the error stream, and
 * once all pairs are read the exit code becomes a failure. Argument read errors take precedence.
 */
#include "color/cnumber.h"
#include "color/contrast.h"
#include "color/passingcolor.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/orderedjson.h"

#include <algorithm>

namespace {

std::optional<ConformanceLevel> levelNamed(const std::optional<QString> &name)
{
    // Without --level the level is AA.
    if (!name)
        return ConformanceLevel::aa;
    for (ConformanceLevel level : {ConformanceLevel::aa, ConformanceLevel::aaa}) {
        // The level's name is matched case-insensitively, so "aaa" selects AAA. Any other text
        // gives nullopt, which the caller turns into a usage error.
        if (name->compare(conformanceLevelName(level), Qt::CaseInsensitive) == 0)
            return level;
    }
    return std::nullopt;
}

// The ratio as contrastRatioText writes it, followed by ":1".
QString ratioText(double ratio) { return contrastRatioText(ratio) + QStringLiteral(":1"); }

} // namespace

// The foreground nearest in lightness that reaches a WCAG level on the background.
int suggestCommand(const Invocation &invocation)
{
    if (invocation.arguments.size() != 2) {
        Console::error(QStringLiteral("suggest: give a foreground and a background colour"));
        return ExitCode::usage;
    }
    const std::optional<ConformanceLevel> level = levelNamed(invocation.level);
    if (!level) {
        Console::error(QStringLiteral("suggest: --level is AA or AAA, not '%1'").arg(*invocation.level));
        return ExitCode::usage;
    }
    const double minimum = requiredRatio(*level, invocation.large);
    const QString levelName = conformanceLevelName(*level);
    bool first = true;
    bool allReached = true;
    const int read = ColorArguments::forEachPair(
        invocation.arguments[0], invocation.arguments[1],
        [&](const ColorValue &foreground, const ColorValue &background) {
            const PassingColor passing = nearestPassingColor(foreground, background, minimum);
            Console &out = invocation.console;
            // An unreachable level is reported but does not stop the run. The JSON form below
            // still prints, with hex null and the highest ratio that was found.
            if (!passing.color) {
                allReached = false;
                Console::error(QStringLiteral("no lightness of %1 reaches %2%3 (%4:1) on %5; the most is %6")
                                   .arg(foreground.toHex(), levelName,
                                        invocation.large ? QStringLiteral(" for large text") : QString(),
                                        QString::fromLatin1(cFormat("%g", minimum)), background.toHex(),
                                        ratioText(passing.ratio)));
            }
            if (invocation.json) {
                out.printLine(
                    OrderedJson::Object()
                        .add(QStringLiteral("hex"),
                             passing.color ? OrderedJson::string(passing.color->toHex()) : QByteArrayLiteral("null"))
                        .add(QStringLiteral("ratio"), OrderedJson::number(passing.ratio))
                        .add(QStringLiteral("level"), OrderedJson::string(levelName))
                        .add(QStringLiteral("large"), OrderedJson::boolean(invocation.large))
                        .add(QStringLiteral("changed"), OrderedJson::boolean(passing.changed))
                        .toJson());
                return;
            }
            // In text mode a failed pair prints nothing to standard output and does not use up the
            // blank-line separator.
            if (!passing.color)
                return;
            if (!first)
                out.printLine(QString());
            first = false;
            out.printLine(labelled(QStringLiteral("Suggestion"),
                                   passing.color->toHex()
                                       + (passing.changed ? QString() : QStringLiteral(" (passes as it is)"))));
            out.printLine(labelled(QStringLiteral("Ratio"), ratioText(passing.ratio)));
        });
    // A failure to read the colour arguments wins over the not-reached failure.
    if (read != ExitCode::ok)
        return read;
    return allReached ? ExitCode::ok : ExitCode::failure;
}
