#include "copychoice.h"

#include "colortemplate.h"

namespace {

// Formats are checked before they are kept; one that still cannot be filled
// gives the notation's text rather than nothing.
std::optional<QString> filled(const std::optional<CopyTemplate> &format, const ColorValue &color)
{
    if (!format)
        return std::nullopt;
    const auto result = ColorTemplate::fill(format->text, color);
    if (const QString *text = std::get_if<QString>(&result))
        return *text;
    return std::nullopt;
}

} // namespace

QString CopyChoice::label() const { return format ? format->name : CopyFormats::rawValue(notation); }

QString CopyChoice::shownText(const ColorValue &color) const
{
    return filled(format, color).value_or(color.getFormattedString(notation));
}

QString CopyChoice::copiedText(const ColorValue &color) const
{
    if (const auto text = filled(format, color))
        return *text;
    QString text = color.getFormattedString(notation);
    if (notation == CopyFormat::hex)
        text.remove(u'#');
    return text;
}
