#include "slug.h"

QString slugOf(QStringView name)
{
    // Decomposed, an accented letter is its base letter and combining marks,
    // and "ﬁ" or "²" their plain forms; the marks fall out with the rest.
    const QString plain = name.toString().normalized(QString::NormalizationForm_KD);
    QString slug;
    slug.reserve(plain.size());
    bool gap = false;
    for (QChar c : plain) {
        const char16_t lower = c.toLower().unicode();
        if ((lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9')) {
            if (gap && !slug.isEmpty())
                slug += u'-';
            slug += QChar(lower);
            gap = false;
        } else if (c.isSpace() || c.category() == QChar::Punctuation_Dash || c == u'_') {
            gap = true;
        }
    }
    return slug;
}
