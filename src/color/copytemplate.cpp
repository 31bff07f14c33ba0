/*
 * Holds the shipped preset formats and finds a format by id, searching presets first and then
 * one's own. It checks a format's name and template, and converts one's own formats to and from
 * JSON. `fromJson` runs each stored entry through `find` and `problemOf` against the entries
 * already accepted. Because of that, the order of the stored array decides which of two clashing
 * entries is kept.
 */
#include "copytemplate.h"

#include "colortemplate.h"

#include <QJsonObject>
#include <QUuid>

namespace CopyTemplates {

namespace {

CopyTemplate preset(const char *id, const char *name, const char *text)
{
    // Preset ids end in ".preset", for example "css-hex.preset". A `newId` result is a brace-less
    // UUID, which cannot end that way.
    return {QLatin1StringView(id) + QStringLiteral(".preset"), QLatin1StringView(name), QLatin1StringView(text)};
}

} // namespace

const QList<CopyTemplate> &presets()
{
    // Built once on the first call and returned by reference, so the reference stays valid for the
    // rest of the run.
    static const QList<CopyTemplate> list = {
        preset("css-hex", "CSS hex", "#{hex}"),
        preset("css-rgb", "CSS rgb()", "rgb({r} {g} {b})"),
        preset("css-oklch", "CSS oklch()", "oklch({L}% {C} {H})"),
        preset("css-variable", "CSS variable", "--{name-slug}: #{hex};"),
        preset("qt", "Qt", "QColor(0x{hex})"),
    };
    return list;
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::optional<CopyTemplate> find(const QList<CopyTemplate> &own, const QString &id)
{
    // Presets are searched before `own`, so if an own format carries a preset's id, the preset is
    // returned.
    for (const QList<CopyTemplate> *list : {&presets(), &own}) {
        for (const CopyTemplate &format : *list) {
            if (format.id == id)
                return format;
        }
    }
    return std::nullopt;
}

std::optional<QString> nameProblem(const CopyTemplate &format, const QList<CopyTemplate> &others)
{
    // Both the emptiness and the length checks use the trimmed name, so a name of only blanks
    // counts as empty.
    const QString name = format.name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("the format needs a name");
    if (name.size() > maxNameLength)
        return QStringLiteral("the name is longer than %1 characters").arg(maxNameLength);
    for (const QList<CopyTemplate> *list : {&presets(), &others}) {
        for (const CopyTemplate &other : *list) {
            // The format is skipped by its own id, so saving it unchanged does not clash with
            // itself. The comparison trims both sides and ignores case, so " css HEX " clashes
            // with the preset "CSS hex". The message quotes the other format's name untrimmed.
            if (other.id != format.id && other.name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("another format is named \"%1\"").arg(other.name);
        }
    }
    return std::nullopt;
}

std::optional<QString> textProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("the template is empty");
    // Length and emptiness are settled before `ColorTemplate::check` parses the text.
    if (text.size() > maxTextLength)
        return QStringLiteral("the template is longer than %1 characters").arg(maxTextLength);
    if (const auto problem = ColorTemplate::check(text))
        return problem->message();
    return std::nullopt;
}

std::optional<QString> problemOf(const CopyTemplate &format, const QList<CopyTemplate> &others)
{
    // Only one message is returned, and a name problem hides any template problem.
    if (const auto problem = nameProblem(format, others))
        return problem;
    return textProblem(format.text);
}

QJsonArray toJson(const QList<CopyTemplate> &own)
{
    QJsonArray array;
    for (const CopyTemplate &format : own)
        array.append(QJsonObject{{QStringLiteral("id"), format.id},
                                 {QStringLiteral("name"), format.name},
                                 {QStringLiteral("template"), format.text}});
    return array;
}

std::optional<Decoded> fromJson(const QJsonValue &value)
{
    // A non-array gives nothing, while an empty array gives an empty list that is still complete.
    if (!value.isArray())
        return std::nullopt;
    Decoded decoded;
    for (const QJsonValue &element : value.toArray()) {
        // An element that is not an object becomes an empty object. Its three values are then
        // undefined and fail the string checks below.
        const QJsonObject object = element.toObject();
        const QJsonValue id = object.value(QStringLiteral("id"));
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue text = object.value(QStringLiteral("template"));
        const CopyTemplate format{id.toString(), name.toString(), text.toString()};
        // A format made elsewhere (a file edited by hand, another build)
        // passes the same checks as one made in the editor.
        if (!id.isString() || format.id.isEmpty() || !name.isString() || !text.isString()
            || decoded.formats.size() >= maxOwn || find(decoded.formats, format.id) || problemOf(format, decoded.formats)) {
            // An entry is dropped when it is beyond `maxOwn`, when its id repeats an accepted one
            // or a preset's, or when its name clashes with earlier accepted entries. Any drop
            // marks the whole result incomplete.
            decoded.complete = false;
            continue;
        }
        decoded.formats << format;
    }
    return decoded;
}

} // namespace CopyTemplates
