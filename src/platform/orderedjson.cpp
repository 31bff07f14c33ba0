/*
 * Builds JSON text by hand so that object members come out in the order they were added; the free
 * functions encode single values, and Object collects already encoded values or nested objects and
 * writes them compactly or indented.
 */
#include "orderedjson.h"

#include <QLocale>
#include <cmath>

namespace OrderedJson {

QByteArray string(const QString &text)
{
    static const char hexDigits[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    // Works on UTF-8 bytes, so characters beyond ASCII pass through unescaped; only bytes below
    // 0x20 need escaping.
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hexDigits[u >> 4];
                out += hexDigits[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray number(double value)
{
    // JSON has no NaN or infinity.
    if (!std::isfinite(value))
        return "null";
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray integer(qint64 value) { return QByteArray::number(value); }

QByteArray boolean(bool value) { return value ? "true" : "false"; }

// Items must already be JSON; an empty list gives [].
QByteArray array(const QList<QByteArray> &items) { return '[' + items.join(',') + ']'; }

Object &Object::add(const QString &key, const QByteArray &json)
{
    m_members.append({key, json, nullptr});
    return *this;
}

Object &Object::add(const QString &key, const Object &object)
{
    // The nested object is copied when added, so later changes to the argument do not show in this
    // one.
    m_members.append({key, {}, std::make_shared<const Object>(object)});
    return *this;
}

QByteArray Object::toJson() const { return write(0, false); }

QByteArray Object::toIndentedJson() const { return write(0, true); }

QByteArray Object::write(int depth, bool indented) const
{
    const QByteArray inner = indented ? '\n' + QByteArray((depth + 1) * 2, ' ') : QByteArray();
    QByteArray out = "{";
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        const Member &member = m_members[i];
        if (i)
            out += ',';
        out += inner + string(member.key) + (indented ? ": " : ":")
            + (member.object ? member.object->write(depth + 1, indented) : member.json);
    }
    // An empty object stays {} in both forms; otherwise the closing brace goes on its own line at
    // the parent's indentation.
    if (indented && !m_members.isEmpty())
        out += '\n' + QByteArray(depth * 2, ' ');
    return out + '}';
}

} // namespace OrderedJson
