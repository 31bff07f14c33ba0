#include "inidocument.h"

#include "inivalue.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    // Position of the first "=" outside quotes, or -1.
    qsizetype equals = -1;
};

// The next line from `pos` on, as QSettings splits them: blank and comment
// lines are skipped; a line break inside quotes or after a backslash belongs
// to the line; an unquoted ";" ends it (what follows is a comment).
bool readLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < size && isBlank(data[start]))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data[i++];
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isBlank(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// A key made of printable characters; control characters and undecodable
// bytes mean the line is not a setting at all.
bool isPlausibleKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

QByteArrayView withoutLeadingBlanks(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return text.sliced(i);
}

// A value cut short by the end of the file (inside quotes, or after a lone
// backslash) would swallow the lines written after it: it is closed the way
// the reader ends it anyway. Returns whether it had to be.
bool closeValue(QByteArray &raw)
{
    bool inQuotes = false;
    bool escaped = false;
    for (char c : std::as_const(raw)) {
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            inQuotes = !inQuotes;
    }
    if (escaped)
        raw.chop(1);
    if (inQuotes)
        raw += '"';
    return escaped || inQuotes;
}

// The part of a key before its first "/", or nothing for a key of [General].
QString sectionOf(const QString &key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.left(slash);
}

// A key as QSettings reads it: runs of "/" are one, none at either end, so
// "A//B/" and "A/B" are the same setting (and stay so when written back).
QString normalizedKey(const QString &key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'/' && (result.isEmpty() || result.endsWith(u'/')))
            continue;
        result += c;
    }
    if (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

// A value as one line of the file. A value continued over lines (only a
// damaged or hand-made file holds one) is written as what it reads as: its
// line breaks, written as they are, would cut it into other settings.
QByteArray singleLine(const QByteArray &raw)
{
    if (!raw.contains('\n') && !raw.contains('\r'))
        return raw;
    const IniValue::Decoded value = IniValue::decode(raw);
    switch (value.kind) {
    case IniValue::Decoded::Kind::text: return IniValue::encodeText(value.text);
    case IniValue::Decoded::Kind::bytes: return IniValue::encodeBytes(value.bytes);
    case IniValue::Decoded::Kind::none: return IniValue::encodeNone();
    case IniValue::Decoded::Kind::unreadable: break;
    }
    // Nothing reads it: kept as far as one line can hold it.
    QByteArray line = raw;
    return line.replace('\r', "\\r").replace('\n', "\\n");
}

} // namespace

IniDocument IniDocument::parse(QByteArrayView data)
{
    IniDocument document;
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);

    QString section;
    // Settings under a header whose name is not a key at all (control
    // characters, undecodable bytes) are no settings of ours: taken, they
    // would be written back under a name that reads as damage again, and
    // every start would keep yet another copy of the file.
    bool sectionUsable = true;
    qsizetype pos = 0;
    qsizetype counted = 0;
    int lineNumber = 1;
    Line line;
    const auto damaged = [&] {
        if (document.m_firstDamagedLine == 0)
            document.m_firstDamagedLine = lineNumber;
    };
    while (readLine(data, pos, line)) {
        for (; counted < line.start; ++counted) {
            if (data[counted] == '\n'
                || (data[counted] == '\r' && (counted + 1 >= data.size() || data[counted + 1] != '\n')))
                ++lineNumber;
        }
        const QByteArrayView text = data.sliced(line.start, line.length);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            const QByteArrayView name = (close < 0 ? text.sliced(1) : text.sliced(1, close - 1)).trimmed();
            const QString decoded = IniValue::decodeKey(name);
            // The name is still taken as far as it goes, as QSettings does, so
            // the settings under it are recovered.
            sectionUsable = decoded.isEmpty() || isPlausibleKey(decoded);
            if (close < 0 || !sectionUsable)
                damaged();
            if (decoded.isEmpty() || decoded.compare(u"general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (decoded.compare(u"%general", Qt::CaseInsensitive) == 0)
                section = decoded.mid(1) + u'/';
            else
                section = decoded + u'/';
            continue;
        }
        if (line.equals < 0) {
            damaged();
            continue;
        }
        if (!sectionUsable)
            continue;
        const QString key = normalizedKey(
            section + IniValue::decodeKey(data.sliced(line.start, line.equals - line.start).trimmed()));
        if (!isPlausibleKey(key)) {
            damaged();
            continue;
        }
        const qsizetype valueStart = line.equals + 1;
        QByteArray raw =
            withoutLeadingBlanks(data.sliced(valueStart, line.start + line.length - valueStart)).toByteArray();
        if (closeValue(raw))
            damaged();
        // A key set twice (a hand edit, dotfiles merged) keeps its later
        // value, as QSettings does; the earlier one would be lost with the
        // next write, so the file counts as damaged and is kept whole.
        if (const auto earlier = document.rawValue(key); earlier && *earlier != raw)
            damaged();
        document.setRawValue(key, raw);
    }
    return document;
}

QByteArray IniDocument::toBytes() const
{
    // Sections in the order they first appear, each with its entries; one
    // pass, however many there are.
    QStringList sections;
    QHash<QString, QList<qsizetype>> entriesOf;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString section = sectionOf(m_entries.at(i).key);
        auto found = entriesOf.find(section);
        if (found == entriesOf.end()) {
            sections << section;
            found = entriesOf.insert(section, {});
        }
        found->append(i);
    }
    // [General] first, as QSettings writes it.
    if (sections.removeOne(QString()))
        sections.prepend(QString());

    QByteArray bytes;
    for (const QString &section : std::as_const(sections)) {
        if (!bytes.isEmpty())
            bytes += '\n';
        if (section.isEmpty())
            bytes += "[General]\n";
        else if (section.compare(u"general", Qt::CaseInsensitive) == 0)
            bytes += "[%" + IniValue::encodeKey(section) + "]\n";
        else
            bytes += '[' + IniValue::encodeKey(section) + "]\n";
        const qsizetype prefix = section.isEmpty() ? 0 : section.size() + 1;
        for (const qsizetype i : std::as_const(entriesOf[section])) {
            const Entry &entry = m_entries.at(i);
            bytes += IniValue::encodeKey(entry.key.mid(prefix)) + '=' + singleLine(entry.raw) + '\n';
        }
    }
    return bytes;
}

QStringList IniDocument::keys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        keys << entry.key;
    return keys;
}

qsizetype IniDocument::indexOf(const QString &key) const { return m_positions.value(key, -1); }

std::optional<QByteArray> IniDocument::rawValue(const QString &key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? std::nullopt : std::optional(m_entries.at(i).raw);
}

void IniDocument::setRawValue(const QString &key, const QByteArray &raw)
{
    const qsizetype i = indexOf(key);
    if (i < 0) {
        m_positions.insert(key, m_entries.size());
        m_entries.append({key, raw});
    } else {
        m_entries[i].raw = raw;
    }
}

void IniDocument::remove(const QString &key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return;
    m_entries.removeAt(i);
    m_positions.remove(key);
    for (qsizetype later = i; later < m_entries.size(); ++later)
        m_positions[m_entries.at(later).key] = later;
}
