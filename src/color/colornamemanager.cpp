#include "colornamemanager.h"

#include "platform/boundedread.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {

QString &sharedListPath()
{
    static QString path;
    return path;
}

// The list is valid UTF-8 by the time it is parsed, so a code point is read
// from its lead byte on; the length in bytes goes to `length`.
char32_t codePointAt(const uchar *s, qsizetype i, int *length)
{
    const uchar lead = s[i];
    if (lead < 0x80) {
        *length = 1;
        return lead;
    }
    const int count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t cp = lead & (0x7F >> count);
    for (int k = 1; k < count; ++k)
        cp = (cp << 6) | (s[i + k] & 0x3F);
    *length = count;
    return cp;
}

char32_t codePointBefore(const uchar *s, qsizetype end, int *length)
{
    qsizetype start = end - 1;
    while ((s[start] & 0xC0) == 0x80)
        --start;
    return codePointAt(s, start, length);
}

// Names were trimmed character by UTF-16 character, where a character
// beyond the BMP is two surrogates, neither blank nor punctuation: such a
// character ends the trimming here too.
constexpr auto isBlank = [](char32_t c) {
    if (c < 0x80)
        return c == u' ' || c == u'\t';
    return c <= 0xFFFF && QChar::category(c) == QChar::Separator_Space;
};

constexpr auto isPunctuation = [](char32_t c) {
    if (c < 0x80) {
        // ASCII punctuation categories: all printable non-alphanumerics but
        // the symbols $ + < = > ^ ` | ~.
        return (c > 0x20 && c < 0x7F && !QChar::isLetterOrNumber(c) && !QByteArrayView("$+<=>^`|~").contains(char(c)));
    }
    return c <= 0xFFFF && QChar::isPunct(c);
};

struct Span {
    qsizetype begin;
    qsizetype end;
};

template <typename Predicate>
Span trimmed(const uchar *s, Span span, Predicate drop)
{
    int length = 1;
    while (span.begin < span.end && drop(codePointAt(s, span.begin, &length)))
        span.begin += length;
    while (span.end > span.begin && drop(codePointBefore(s, span.end, &length)))
        span.end -= length;
    return span;
}

// Punctuation is trimmed from the ends first, then blanks and tabs.
Span entryName(const uchar *s, Span piece) { return trimmed(s, trimmed(s, piece, isPunctuation), isBlank); }

int hexDigit(uchar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The colour bytes of a hex field. Almost every line holds "#RRGGBB",
// decoded here directly to what the general parser gives for it; anything
// else goes through that parser.
std::optional<std::array<quint8, 3>> hexBytes(const uchar *s, Span piece)
{
    const qsizetype length = piece.end - piece.begin;
    if (length == 6 || (length == 7 && s[piece.begin] == '#')) {
        std::array<int, 6> d;
        for (int k = 0; k < 6; ++k)
            d[size_t(k)] = hexDigit(s[piece.end - 6 + k]);
        if (std::all_of(d.begin(), d.end(), [](int v) { return v >= 0; }))
            return std::array<quint8, 3>{quint8(d[0] * 16 + d[1]), quint8(d[2] * 16 + d[3]), quint8(d[4] * 16 + d[5])};
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(s) + piece.begin, piece.end - piece.begin);
    const auto color = ColorValue::fromHex(text);
    if (!color)
        return std::nullopt;
    // Components are whole bytes over 255 whatever the hex form.
    const auto byte = [](double component) { return quint8(std::lround(component * 255)); };
    return std::array<quint8, 3>{byte(color->red), byte(color->green), byte(color->blue)};
}

// A component byte as the search compares it: exactly the value a colour
// read from that hex byte has, times 255.
const std::array<double, 256> &levels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (size_t v = 0; v < values.size(); ++v)
            values[v] = double(v) / 255.0 * 255;
        return values;
    }();
    return table;
}

} // namespace

ColorNameManager &ColorNameManager::shared()
{
    static ColorNameManager *instance = [] {
        auto *manager = new ColorNameManager;
        manager->loadPalette(sharedListPath());
        return manager;
    }();
    return *instance;
}

void ColorNameManager::setSharedListPath(const QString &path) { sharedListPath() = path; }

QString ColorNameManager::locateShippedList()
{
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    QStringList candidates;
    if (!appDir.isEmpty())
        candidates << QDir(appDir).filePath(QStringLiteral("../share/tintora/colornames.csv"));
#ifdef TINTORA_INSTALL_DATA_DIR
    candidates << QStringLiteral(TINTORA_INSTALL_DATA_DIR "/colornames.csv");
#endif
    for (const QString &candidate : std::as_const(candidates)) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

void ColorNameManager::loadPalette(const QString &path)
{
    const QString file = path.isEmpty() ? locateShippedList() : path;
    if (file.isEmpty() || !QFileInfo(file).exists()) {
        Log::failure(QStringLiteral("ColorNameManager: Failed to find colornames.csv in bundle"));
        return;
    }
    const auto fail = [](const QString &reason) {
        Log::failure(QStringLiteral("ColorNameManager: Error loading CSV: ") + reason);
    };
    QFile csv(file);
    if (!csv.open(QIODevice::ReadOnly))
        return fail(csv.errorString());
    const BoundedRead read = readBounded(csv, maximumListBytes);
    if (csv.error() != QFileDevice::NoError)
        return fail(csv.errorString());
    if (read.tooLarge)
        return fail(QStringLiteral("the file is larger than %1 MB").arg(maximumListBytes / (1024 * 1024)));
    const QByteArray &bytes = read.bytes;
    const ShippedColorNames *shipped = shippedColorNames();
    if (shipped && bytes.size() == shipped->listSize && colorListHash(bytes) == shipped->listHash) {
        // The shipped list, parsed at build time by loadText() itself.
        m_table = shipped->table;
        m_isLoaded = true;
    } else {
        if (!QByteArrayView(bytes).isValidUtf8())
            return fail(QStringLiteral("the file is not valid UTF-8 text"));
        loadText(bytes);
    }
    Log::info(QStringLiteral("ColorNameManager: Loaded %1 colors").arg(size()));
}

void ColorNameManager::loadText(QByteArrayView utf8)
{
    m_entries.clear();
    m_names.clear();
    // Generous guesses: pages never written to cost nothing.
    m_entries.reserve(size_t(utf8.size() / 8));
    m_names.reserve(utf8.size());
    const auto *data = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype size = utf8.size();

    // One pass: each line's first two commas are noted on the way to its end.
    // Lines end at CR, LF, NEL, LS and PS; only a comma, CR, LF and the first
    // byte of the other three need a second look.
    static constexpr auto special = [] {
        std::array<bool, 256> table{};
        for (const uchar c : {uchar(','), uchar('\n'), uchar('\r'), uchar(0xC2), uchar(0xE2)})
            table[c] = true;
        return table;
    }();
    bool header = true;
    qsizetype lineStart = 0;
    qsizetype firstComma = -1;
    qsizetype secondComma = -1;
    for (qsizetype i = 0; i <= size; ++i) {
        int breakLength = 1;
        if (i < size) {
            const uchar c = data[i];
            if (!special[c])
                continue;
            if (c == ',') {
                if (firstComma < 0)
                    firstComma = i;
                else if (secondComma < 0)
                    secondComma = i;
                continue;
            }
            if (c == 0xC2 && i + 1 < size && data[i + 1] == 0x85)
                breakLength = 2;
            else if (c == 0xE2 && i + 2 < size && data[i + 1] == 0x80 && (data[i + 2] == 0xA8 || data[i + 2] == 0xA9))
                breakLength = 3;
            else if (c != '\n' && c != '\r')
                continue;
        }
        const Span line{lineStart, i};
        const qsizetype nameEnd = firstComma;
        const qsizetype hexEnd = secondComma < 0 ? line.end : secondComma;
        lineStart = i + breakLength;
        i += breakLength - 1;
        firstComma = secondComma = -1;
        if (header) {
            header = false;
            continue;
        }
        if (nameEnd < 0)
            continue;
        const auto color = hexBytes(data, trimmed(data, Span{nameEnd + 1, hexEnd}, isBlank));
        if (!color)
            continue;
        const Span name = entryName(data, Span{line.begin, nameEnd});
        m_entries.push_back({quint32(m_names.size()), (*color)[0], (*color)[1], (*color)[2]});
        m_names.append(utf8.sliced(name.begin, name.end - name.begin));
    }
    buildIndex();
    m_table = {m_entries, m_names, m_byGreen};
    m_isLoaded = true;
}

void ColorNameManager::buildIndex()
{
    // Greens are bytes: counted into their 256 places in one pass, which keeps
    // file order among equal greens as a stable sort would, in a fraction of
    // its time.
    std::array<size_t, 257> start{};
    for (const ColorNameTable::Entry &e : m_entries)
        ++start[e.g + 1];
    for (size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    m_byGreen.assign(m_entries.size(), 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_byGreen[start[m_entries[i].g]++] = quint32(i);
}

QString ColorNameManager::nameAt(qsizetype position) const
{
    const auto &entries = m_table.entries;
    const qsizetype start = entries[size_t(position)].nameStart;
    const qsizetype end = position + 1 < size() ? qsizetype(entries[size_t(position) + 1].nameStart)
                                                : m_table.names.size();
    return QString::fromUtf8(m_table.names.sliced(start, end - start));
}

ColorNameManager::ColorEntry ColorNameManager::entry(qsizetype position) const
{
    const ColorNameTable::Entry &e = m_table.entries[size_t(position)];
    return {nameAt(position), levels()[e.r], levels()[e.g], levels()[e.b]};
}

QString ColorNameManager::findClosestColorName(const ColorValue &color) const
{
    const auto &entries = m_table.entries;
    const auto &byGreen = m_table.byGreen;
    if (!m_isLoaded || byGreen.empty())
        return QStringLiteral("Unknown");
    const double R = color.red * 255, G = color.green * 255, B = color.blue * 255;
    const std::array<double, 256> &level = levels();

    // The result is the entry with the smallest distance, the earliest in the
    // file among equals: exactly what a front-to-back scan keeping the first
    // strictly smaller distance returns. Walking outward from the colour's
    // green, 4·dG² never exceeds the full distance (the other two terms are
    // not negative, and floating-point addition of them cannot go below it),
    // so a side can stop once 4·dG² is above the best distance.
    double best = DBL_MAX;
    qsizetype bestPosition = -1;
    auto consider = [&](quint32 position) {
        const ColorNameTable::Entry &e = entries[position];
        const double r = level[e.r], g = level[e.g], b = level[e.b];
        const double rmean = (R + r) / 2;
        const double dR = R - r;
        const double dG = G - g;
        const double dB = B - b;
        const double distance = (2 + rmean / 256) * dR * dR + 4 * dG * dG + (2 + (255 - rmean) / 256) * dB * dB;
        if (distance < best || (distance == best && bestPosition >= 0 && position < bestPosition)) {
            best = distance;
            bestPosition = position;
        }
    };
    auto bound = [&](quint32 position) {
        const double dG = G - level[entries[position].g];
        return 4 * dG * dG;
    };

    const auto start = std::lower_bound(byGreen.begin(), byGreen.end(), G,
                                        [&](quint32 position, double g) { return level[entries[position].g] < g; });
    auto up = start;
    auto down = start;
    bool upOpen = up != byGreen.end();
    bool downOpen = down != byGreen.begin();
    while (upOpen || downOpen) {
        const bool takeUp = upOpen && (!downOpen || bound(*up) <= bound(*(down - 1)));
        if (takeUp) {
            if (bound(*up) > best) {
                upOpen = false;
                continue;
            }
            consider(*up);
            upOpen = ++up != byGreen.end();
        } else {
            if (bound(*(down - 1)) > best) {
                downOpen = false;
                continue;
            }
            consider(*--down);
            downOpen = down != byGreen.begin();
        }
    }
    return bestPosition >= 0 ? nameAt(bestPosition) : QStringLiteral("Unknown");
}
