#include "color/colornamemanager.h"
#include "color/colortemplate.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "platform/orderedjson.h"

namespace {

// Each colour as the template writes it, one line each.
int printFilled(const Invocation &invocation, const QString &format)
{
    // Checked before any colour is read: a mistyped template is the same
    // mistake for every colour.
    if (const auto problem = ColorTemplate::check(format)) {
        Console::error(QStringLiteral("--format: ") + problem->message());
        return ExitCode::usage;
    }
    return ColorArguments::forEach(invocation.arguments, [&](const ColorValue &color) {
        invocation.console.printLine(std::get<QString>(ColorTemplate::fill(format, color)));
    });
}

} // namespace

// Every notation of each colour, its nearest name, and OKLab and OKLCH; or
// each colour as a template of the user's writes it.
int infoCommand(const Invocation &invocation)
{
    if (invocation.arguments.isEmpty()) {
        Console::error(QStringLiteral("info: give at least one colour (or - to read them from standard input)"));
        return ExitCode::usage;
    }
    if (invocation.format)
        return printFilled(invocation, *invocation.format);
    bool first = true;
    return ColorArguments::forEach(invocation.arguments, [&](const ColorValue &color) {
        const QString name = ColorNameManager::shared().findClosestColorName(color);
        if (invocation.json) {
            OrderedJson::Object object;
            const auto add = [&](CopyFormat format) {
                object.add(CopyFormats::rawValue(format).toLower(),
                           OrderedJson::string(color.getFormattedString(format)));
            };
            for (CopyFormat format : CopyFormats::all)
                if (!CopyFormats::isOK(format))
                    add(format);
            object.add(QStringLiteral("name"), OrderedJson::string(name));
            add(CopyFormat::oklab);
            add(CopyFormat::oklch);
            invocation.console.printLine(object.toJson());
            return;
        }
        if (!first)
            invocation.console.printLine(QString());
        first = false;
        const auto print = [&](CopyFormat format) {
            invocation.console.printLine(labelled(CopyFormats::rawValue(format), color.getFormattedString(format), 9));
        };
        for (CopyFormat format : CopyFormats::all)
            if (!CopyFormats::isOK(format))
                print(format);
        invocation.console.printLine(labelled(QStringLiteral("Name"), name, 9));
        // After the name, so the lines that were there before keep their places.
        print(CopyFormat::oklab);
        print(CopyFormat::oklch);
    });
}
