#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

// A copy format of one's own: a name and a template (see colortemplate.h).
// The id stays when the name or the template changes, so that the places that
// use the format keep it.
struct CopyTemplate {
    QString id;
    QString name;
    QString text;

    friend bool operator==(const CopyTemplate &, const CopyTemplate &) = default;
};

namespace CopyTemplates {

// How many formats of one's own there can be, and how long their parts.
inline constexpr qsizetype maxOwn = 20;
inline constexpr qsizetype maxNameLength = 40;
inline constexpr qsizetype maxTextLength = 200;

// The formats that ship: "CSS hex", "CSS rgb()", "CSS oklch()", "CSS
// variable" and "Qt". They cannot be changed, only copied into one's own.
const QList<CopyTemplate> &presets();

// A fresh id for a format of one's own.
QString newId();

// The preset or own format with the id.
std::optional<CopyTemplate> find(const QList<CopyTemplate> &own, const QString &id);

// Why the format cannot be kept among `others` (one's own formats besides
// it): an empty or too long name, a name another format (a preset too)
// already has, an empty or too long template, or the template's problem. One
// sentence without a final full stop.
std::optional<QString> problemOf(const CopyTemplate &format, const QList<CopyTemplate> &others);
// The two halves of it, for an editor that says each under its own field:
// the name's problem, and the template's.
std::optional<QString> nameProblem(const CopyTemplate &format, const QList<CopyTemplate> &others);
std::optional<QString> textProblem(const QString &text);

// One's own formats as stored and as the portable record carries them:
// [{"id": ..., "name": ..., "template": ...}, ...].
QJsonArray toJson(const QList<CopyTemplate> &own);
// Nothing when the value is not such a list. Entries that are not formats,
// or that a check would refuse, are not taken, and beyond the first
// `maxOwn` neither; `complete` says whether all were.
struct Decoded {
    QList<CopyTemplate> formats;
    bool complete = true;
};
std::optional<Decoded> fromJson(const QJsonValue &value);

} // namespace CopyTemplates
