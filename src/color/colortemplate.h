#pragma once

#include "colorvalue.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <variant>

// Texts of one's own filled from a colour: "--{name-slug}: #{hex};" gives
// "--dark-slate-gray: #2f4f4f;". Placeholders are names in braces; "{{" and
// "}}" stand for the braces themselves.
namespace ColorTemplate {

// Why a template cannot be filled, and where (an index into its text).
struct Problem {
    enum class Kind {
        unknownPlaceholder, // "{hexx}"
        unclosedPlaceholder, // "#{hex"
        loneClosingBrace, // "a } b": a brace meant as text is written "}}"
    };
    Kind kind = Kind::unknownPlaceholder;
    // The placeholder's name as written (for an unknown one), else empty.
    QString placeholder;
    qsizetype position = 0;

    // One sentence without a final full stop: "unknown placeholder {hexx}".
    QString message() const;

    friend bool operator==(const Problem &, const Problem &) = default;
};

// Every placeholder name, in the order they are explained.
const QStringList &placeholders();

// The first problem of the template, if it has one.
std::optional<Problem> check(QStringView text);

// The colour's nearest name; the shared name list's when not given.
using NameLookup = std::function<QString(const ColorValue &)>;

// The template filled from the colour, or its first problem.
std::variant<QString, Problem> fill(QStringView text, const ColorValue &color, const NameLookup &nameOf = {});

} // namespace ColorTemplate
