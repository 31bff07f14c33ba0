/*
 * Fills user templates from a colour, and checks them without one. A single walker scans the text
 * left to right, copying literal characters and handing each braced name to a callback. check()
 * passes a callback that only tests the name against the placeholder list and builds no text,
 * while fill() passes a Parts object that computes each value. The walk stops at the first
 * problem, so a template gives either its whole text or one Problem holding the index of the
 * offending brace.
 */
#include "colortemplate.h"

#include "cnumber.h"
#include "colornamemanager.h"
#include "oklab.h"
#include "platform/slug.h"

namespace ColorTemplate {

namespace {

// Walks the template once: literal text goes to `text`, each placeholder's
// name to `placeholder`, which gives its value or nothing for an unknown name.
template <typename Value>
std::optional<Problem> walk(QStringView templateText, QString *text, Value placeholder)
{
    // Doubled braces are tested first, so "a}}b" gives "a}b" and "{{hex}}" gives the literal text
    // "{hex}" rather than a placeholder.
    for (qsizetype i = 0; i < templateText.size(); ++i) {
        const QChar c = templateText[i];
        const QChar next = i + 1 < templateText.size() ? templateText[i + 1] : QChar();
        if ((c == u'{' || c == u'}') && next == c) {
            if (text)
                *text += c;
            ++i;
        } else if (c == u'}') {
            return Problem{Problem::Kind::loneClosingBrace, {}, i};
        } else if (c == u'{') {
            const qsizetype end = templateText.indexOf(u'}', i + 1);
            // A "{" before the "}" means this one was never closed: "#{hex {r}".
            const qsizetype reopened = templateText.indexOf(u'{', i + 1);
            if (end < 0 || (reopened >= 0 && reopened < end))
                return Problem{Problem::Kind::unclosedPlaceholder, {}, i};
            // The name is everything between the braces as written, with no trimming: "{ hex }"
            // and "{}" reach the callback as " hex " and "", and both are reported unknown.
            const QStringView name = templateText.sliced(i + 1, end - i - 1);
            const std::optional<QString> value = placeholder(name);
            if (!value)
                return Problem{Problem::Kind::unknownPlaceholder, name.toString(), i};
            if (text)
                *text += *value;
            // Jumps to the closing brace; the loop's ++i then resumes just after it.
            i = end;
        } else if (text) {
            *text += c;
        }
    }
    return std::nullopt;
}

// The parts of the template's colour, each worked out once and only when a
// placeholder asks for it (the nearest name is a search of the whole list).
class Parts
{
public:
    // Keeps a reference to the lookup, so a Parts must not outlive the NameLookup given to it;
    // fill() keeps both within one call.
    Parts(const ColorValue &color, const NameLookup &nameOf) : m_color(color), m_nameOf(nameOf) { }

    // Names are matched case-sensitively: {h} is the HSL hue while {H} is the OKLCH hue, and {hex}
    // is the lower-case form of {HEX}.
    std::optional<QString> value(QStringView name)
    {
        // Channels from the 8-bit colour, so that {r} and {rf} say what {hex} says.
        const ColorValue eight = m_color.rounded();
        const auto byte = [](double component) { return QString::number(qRound(component * 255)); };
        if (name == u"hex")
            return hex().toLower();
        if (name == u"HEX")
            return hex();
        if (name == u"r")
            return byte(eight.red);
        if (name == u"g")
            return byte(eight.green);
        if (name == u"b")
            return byte(eight.blue);
        if (name == u"rf")
            return fixedText(eight.red, 3);
        if (name == u"gf")
            return fixedText(eight.green, 3);
        if (name == u"bf")
            return fixedText(eight.blue, 3);
        // Hue, saturation and lightness come from the unrounded colour, unlike the channel
        // placeholders, and are scaled to degrees and percent.
        if (name == u"h")
            return fixedText(m_color.toHSL().hue * 360, 0);
        if (name == u"s")
            return fixedText(m_color.toHSL().saturation * 100, 0);
        if (name == u"l")
            return fixedText(m_color.toHSL().lightness * 100, 0);
        if (name == u"L")
            return okLchTexts(m_color).lightness;
        if (name == u"C")
            return okLchTexts(m_color).chroma;
        if (name == u"H")
            return okLchTexts(m_color).hue;
        if (name == u"name")
            return colorName();
        if (name == u"name-slug") {
            // A name of only signs still leaves a word a property can be named with.
            const QString slug = Slug::of(colorName());
            return slug.isEmpty() ? QStringLiteral("color") : slug;
        }
        return std::nullopt;
    }

private:
    // toHex() gives "#RRGGBB" in capitals; the leading "#" is dropped so that templates write it
    // themselves.
    QString hex() const { return m_color.toHex().mid(1); }

    // The name is looked up at most once per fill, however many {name} or {name-slug} placeholders
    // the template holds; an empty NameLookup falls back to the shared manager.
    const QString &colorName()
    {
        if (!m_name)
            m_name = m_nameOf ? m_nameOf(m_color) : ColorNameManager::shared().findClosestColorName(m_color);
        return *m_name;
    }

    const ColorValue m_color;
    const NameLookup &m_nameOf;
    std::optional<QString> m_name;
};

} // namespace

// Every Kind has a case; the empty return is reached only for a value outside the enumeration.
QString Problem::message() const
{
    switch (kind) {
    case Kind::unknownPlaceholder: return QStringLiteral("unknown placeholder {%1}").arg(placeholder);
    case Kind::unclosedPlaceholder: return QStringLiteral("a placeholder opened with { is not closed with }");
    case Kind::loneClosingBrace: return QStringLiteral("a } closes no placeholder; write }} for the brace itself");
    }
    return {};
}

// Built once, on the first call. check() accepts exactly these names, so a name added to
// Parts::value must be added here too, or check() would reject a template that fill() accepts.
const QStringList &placeholders()
{
    static const QStringList names = {
        QStringLiteral("hex"), QStringLiteral("HEX"), QStringLiteral("r"),    QStringLiteral("g"),
        QStringLiteral("b"),   QStringLiteral("rf"),  QStringLiteral("gf"),   QStringLiteral("bf"),
        QStringLiteral("h"),   QStringLiteral("s"),   QStringLiteral("l"),    QStringLiteral("L"),
        QStringLiteral("C"),   QStringLiteral("H"),   QStringLiteral("name"), QStringLiteral("name-slug")};
    return names;
}

std::optional<Problem> check(QStringView text)
{
    // No output string is passed and each known name maps to an empty value, so only the structure
    // and the names are validated and no colour is needed.
    return walk(text, nullptr, [](QStringView name) -> std::optional<QString> {
        return placeholders().contains(name) ? std::optional(QString()) : std::nullopt;
    });
}

std::variant<QString, Problem> fill(QStringView text, const ColorValue &color, const NameLookup &nameOf)
{
    Parts parts(color, nameOf);
    QString filled;
    // On a problem the partly built text is discarded; only the Problem is returned.
    if (const auto problem = walk(text, &filled, [&parts](QStringView name) { return parts.value(name); }))
        return *problem;
    return filled;
}

} // namespace ColorTemplate
