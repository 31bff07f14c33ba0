#include "slug.h"

#include <QList>

namespace Slug {

namespace {

// Latin letters that Unicode does not decompose into a base letter and a mark.
QString latinSpelling(char32_t c)
{
    switch (c) {
    case U'ß': return QStringLiteral("ss");
    case U'æ': return QStringLiteral("ae");
    case U'œ': return QStringLiteral("oe");
    case U'ø': return QStringLiteral("o");
    case U'đ':
    case U'ð': return QStringLiteral("d");
    case U'ł': return QStringLiteral("l");
    case U'þ': return QStringLiteral("th");
    case U'ı': return QStringLiteral("i");
    case U'ħ': return QStringLiteral("h");
    default: return {};
    }
}

bool isAsciiAlphanumeric(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'); }

// Dropped without parting words: accents, apostrophes ("Don't" is one word)
// and the letters and digits of other scripts.
bool vanishes(char32_t c) { return QChar::isMark(c) || c == U'\'' || c == U'\u2019' || QChar::isLetterOrNumber(c); }

} // namespace

QString of(QStringView name)
{
    // Compatibility decomposition also spells ligatures and full-width forms
    // as plain letters.
    const QString decomposed = name.toString().toLower().normalized(QString::NormalizationForm_KD);
    QString slug;
    bool wordEnded = false;
    for (const char32_t c : decomposed.toUcs4()) {
        const QString letters = isAsciiAlphanumeric(c) ? QString(QChar(c)) : latinSpelling(c);
        if (letters.isEmpty()) {
            wordEnded = wordEnded || !vanishes(c);
            continue;
        }
        if (wordEnded && !slug.isEmpty())
            slug += u'-';
        wordEnded = false;
        slug += letters;
    }
    return slug;
}

} // namespace Slug
