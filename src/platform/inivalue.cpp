#include "inivalue.h"

#include <QStringDecoder>
#include <QStringList>

namespace IniValue {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexDigitValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A run of UTF-8 text as it stands. QString::fromUtf8 would drop a
// byte-order mark at the start of each run, and a run begins after every
// escape.
QString utf8Run(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

void chopTrailingBlanks(QString &text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\t'))
        --n;
    text.truncate(n);
}

// The text of a raw value with its escapes resolved, or the items of a list
// when unquoted commas separate several. Blanks around unquoted items go;
// quoted text is taken as it stands.
QStringList unescape(QByteArrayView raw)
{
    static constexpr char simpleEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringList items;
    QString current;
    bool inQuotes = false;
    bool currentIsQuoted = false;
    // Blanks before this position were written escaped or quoted: they stay.
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const qsizetype size = raw.size();

    const auto skipBlanks = [&] {
        while (i < size && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        chopLimit = current.size();
    };
    skipBlanks();
    while (i < size) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i >= size)
                break;
            const char e = raw[i++];
            bool simple = false;
            for (const auto &escape : simpleEscapes) {
                if (e == escape[0]) {
                    current += QLatin1Char(escape[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                chopLimit = current.size();
                continue;
            }
            if (e == 'x' && i < size && isHexDigit(raw[i])) {
                char16_t code = 0;
                while (i < size && isHexDigit(raw[i]))
                    code = char16_t((code << 4) + hexDigitValue(raw[i++]));
                current += QChar(code);
            } else if (e >= '0' && e <= '7') {
                char16_t code = char16_t(e - '0');
                while (i < size && raw[i] >= '0' && raw[i] <= '7')
                    code = char16_t((code << 3) + (raw[i++] - '0'));
                current += QChar(code);
            } else if ((e == '\n' || e == '\r') && i < size && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) {
                // An escaped line break of two characters continues the value.
                ++i;
            }
            // Any other escaped character is dropped.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            currentIsQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!currentIsQuoted)
                chopTrailingBlanks(current, chopLimit);
            items << current;
            current.clear();
            currentIsQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < size && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            current += utf8Run(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!currentIsQuoted)
        chopTrailingBlanks(current, chopLimit);
    items << current;
    return items;
}

bool isEnclosed(const QString &text, QLatin1StringView prefix)
{
    return text.startsWith(prefix) && text.endsWith(u')');
}

Decoded fromText(const QString &text)
{
    if (text.startsWith(u'@')) {
        if (isEnclosed(text, QLatin1StringView("@ByteArray("))) {
            const QStringView content = QStringView(text).sliced(11).chopped(1);
            for (QChar c : content) {
                if (c.unicode() > 0xFF)
                    return {Decoded::Kind::unreadable, {}, {}};
            }
            return {Decoded::Kind::bytes, {}, content.toLatin1()};
        }
        if (isEnclosed(text, QLatin1StringView("@String(")))
            return {Decoded::Kind::text, QStringView(text).sliced(8).chopped(1).toString(), {}};
        if (text == u"@Invalid()")
            return {};
        if (text.startsWith(u"@@"))
            return {Decoded::Kind::text, text.mid(1), {}};
        // "@Variant(...)", "@Rect(...)" and the like: serialised Qt types this
        // store never writes.
        if (text.endsWith(u')') && text.contains(u'('))
            return {Decoded::Kind::unreadable, {}, {}};
    }
    return {Decoded::Kind::text, text, {}};
}

// Whether the UTF-16 unit at `i` is half of a surrogate pair that is not
// whole: UTF-8 has no form for it.
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

// Text as QSettings escapes it: C escapes for control characters, quotes
// around text with ";", "," or "=" or blanks at either end. Bytes are written
// as Latin-1 with every non-ASCII byte escaped, text as UTF-8. A byte-order
// mark and a lone surrogate are escaped too: the first would be dropped where
// a run of UTF-8 begins (after every escape), the second has no UTF-8 form.
QByteArray escape(const QString &text, bool asLatin1)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 2);
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qc = text.at(i);
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && c < 0x80 && isHexDigit(char(c))) {
            result += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case u'\0':
            result += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case u'\a': result += "\\a"; break;
        case u'\b': result += "\\b"; break;
        case u'\f': result += "\\f"; break;
        case u'\n': result += "\\n"; break;
        case u'\r': result += "\\r"; break;
        case u'\t': result += "\\t"; break;
        case u'\v': result += "\\v"; break;
        case u'"':
        case u'\\':
            result += '\\';
            result += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && asLatin1) || c == 0xFEFF || isLoneSurrogate(text, i)) {
                result += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHexDigit = true;
            } else if (qc.isHighSurrogate()) {
                // The pair is whole (a lone half was escaped above).
                result += QStringView(text).sliced(i, 2).toUtf8();
                ++i;
            } else if (c >= 0x80) {
                result += QStringView(text).sliced(i, 1).toUtf8();
            } else {
                result += char(c);
            }
        }
    }
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

} // namespace

Decoded decode(QByteArrayView raw)
{
    const QStringList items = unescape(raw);
    // Tintora writes no lists; one met in a hand-edited file reads as the
    // text it was written as.
    if (items.size() > 1)
        return {Decoded::Kind::text, items.join(QStringLiteral(", ")), {}};
    return fromText(items.constFirst());
}

QByteArray encodeText(const QString &text)
{
    if (text.contains(QChar(u'\0')))
        return escape(QStringLiteral("@String(") + text + u')', false);
    return escape(text.startsWith(u'@') ? u'@' + text : text, false);
}

QByteArray encodeBytes(const QByteArray &bytes)
{
    return escape(QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes) + u')', true);
}

QByteArray encodeNone() { return QByteArrayLiteral("@Invalid()"); }

QByteArray encodeKey(const QString &key)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray result;
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            result += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                   || c == u'-' || c == u'.') {
            result += char(c);
        } else if (c <= 0xFF) {
            result += '%';
            result += hexDigits[c / 16];
            result += hexDigits[c % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += hexDigits[(c >> shift) & 0xF];
        }
    }
    return result;
}

QString decodeKey(QByteArrayView raw)
{
    const QString text = utf8Run(raw);
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == text.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = text.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                                          : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

} // namespace IniValue
