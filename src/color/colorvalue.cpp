/*
 * Converts between the ColorValue model, text and other colour models. Hex input takes one path:
 * the text is trimmed to its outer letters and digits, scanned as a hex number, and decoded
 * according to the trimmed text's character count as RRGGBB, AARRGGBB or RGB. fromHex and
 * fromHexOrBlack differ only in what they return when that fails. The output formatters round
 * components to 8 bits through to8Bit, HSB and HSL share one hue routine, and the Lab, CMYK and
 * OKLab texts hand the work to other modules.
 */
#include "colorvalue.h"

#include "color/cnumber.h"
#include "color/colormanagement.h"
#include "color/oklab.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

int to8Bit(double component)
{
    // Halves away from zero, as std::round does.
    return std::clamp(int(std::round(component * 255.0)), 0, 255);
}

bool isLetterMarkOrDigit(char32_t c)
{
    // ASCII takes a fast path: OR-ing with 0x20 folds 'A'...'Z' onto 'a'...'z', so one range test
    // covers both cases. Other code points are judged by their Unicode category.
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other: return true;
    default: return false;
    }
}

// Code point starting at `i`, and how many UTF-16 units it takes.
char32_t codePointAt(QStringView s, qsizetype i, int *units)
{
    const QChar c = s[i];
    // A high surrogate without a following low one, or a lone low surrogate, is returned as a
    // single unit, so the walk always moves forward.
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

// Code point ending just before `end`.
char32_t codePointBefore(QStringView s, qsizetype end, int *units)
{
    // The mirror of codePointAt, reading backwards; end must be at least 1.
    const QChar c = s[end - 1];
    if (c.isLowSurrogate() && end >= 2 && s[end - 2].isHighSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(s[end - 2], c);
    }
    *units = 1;
    return c.unicode();
}

// Strips leading and trailing code points that are neither letters, marks nor digits: "  #ff8800;
// " becomes "ff8800". Inner characters are kept, so "ff 88 00" stays as it is.
QStringView trimToLettersAndDigits(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    int units = 1;
    while (begin < end && !isLetterMarkOrDigit(codePointAt(s, begin, &units)))
        begin += units;
    while (end > begin && !isLetterMarkOrDigit(codePointBefore(s, end, &units)))
        end -= units;
    return s.sliced(begin, end - begin);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads an unsigned hexadecimal number from the start: white space skipped, an
// optional 0x prefix, then digits up to the first other character. A value too
// large for 64 bits saturates.
std::optional<quint64> scanHex(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    bool sawDigit = false;
    // A leading 0 counts as a digit on its own, so "0" and "0x" both scan as 0; the x is skipped
    // only after that zero.
    if (i < s.size() && s[i] == u'0') {
        sawDigit = true;
        ++i;
        if (i < s.size() && (s[i] == u'x' || s[i] == u'X'))
            ++i;
    }
    quint64 value = 0;
    bool saturated = false;
    for (; i < s.size(); ++i) {
        const int digit = hexDigit(s[i]);
        if (digit < 0)
            break;
        sawDigit = true;
        // Checked before the shift, since a value above max >> 4 would lose bits. From the
        // seventeenth significant digit on, the result is reported as the maximum.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            saturated = true;
        value = (value << 4) | quint64(digit);
    }
    if (!sawDigit)
        return std::nullopt;
    return saturated ? std::numeric_limits<quint64>::max() : value;
}

// User-perceived characters (grapheme clusters).
qsizetype characterCount(QStringView s)
{
    // Printable ASCII has one character per UTF-16 unit, so the costlier grapheme search is
    // skipped. Otherwise an emoji with a modifier, several units long, counts as one character.
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return s.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s.data(), s.size());
    qsizetype count = 0;
    // Each boundary after the start ends one cluster; toNextBoundary() gives -1 at the end, so an
    // empty text yields 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

struct HexParse {
    bool scanned = false;
    quint64 value = 0;
    qsizetype count = 0;
};

HexParse parseHex(QStringView text)
{
    // The count is taken from the whole trimmed text, not from the digits the scan read, and it
    // picks the layout in decode().
    const QStringView trimmed = trimToLettersAndDigits(text);
    const auto value = scanHex(trimmed);
    return {value.has_value(), value.value_or(0), characterCount(trimmed)};
}

std::optional<ColorValue> decode(quint64 value, qsizetype count)
{
    // byte(shift) takes the eight bits at that position and maps them to 0...1.
    auto byte = [value](int shift) { return double((value >> shift) & 0xFF) / 255.0; };
    switch (count) {
    // Eight characters are read as AARRGGBB: "80FF0000" is red at alpha 128/255. Six give opaque
    // RRGGBB. Three give RGB with each nibble times 17, so "F80" becomes 255, 136, 0. Any other
    // count gives no colour.
    case 8: return ColorValue{byte(16), byte(8), byte(0), byte(24)};
    case 6: return ColorValue{byte(16), byte(8), byte(0), 1.0};
    case 3: {
        auto nibble = [value](int shift) { return double(((value >> shift) & 0xF) * 17) / 255.0; };
        return ColorValue{nibble(8), nibble(4), nibble(0), 1.0};
    }
    default: return std::nullopt;
    }
}

// Hue in 0...1 from the components, deciding ties for the maximum red first,
// then green, then blue.
double hueOf(double r, double g, double b, double max, double min)
{
    // Grey has no hue; 0 is returned rather than dividing by zero.
    if (max == min)
        return 0;
    const double d = max - min;
    double h;
    // The + 6 keeps a red-maximum hue positive: r 1, g 0, b 0.5 gives (0 - 0.5) / 1 + 6 = 5.5, and
    // dividing by 6 gives 0.917, or 330 degrees.
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return h / 6;
}

} // namespace

ColorValue ColorValue::clipped(double red, double green, double blue, double alpha)
{
    // NaN would pass through std::clamp unchanged, so it is mapped to 0 first.
    auto clip = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    return {clip(red), clip(green), clip(blue), clip(alpha)};
}

std::optional<ColorValue> ColorValue::fromHex(QStringView text)
{
    const HexParse parse = parseHex(text);
    if (!parse.scanned)
        return std::nullopt;
    return decode(parse.value, parse.count);
}

ColorValue ColorValue::fromHexOrBlack(QStringView text)
{
    // Text without a single hex digit is bad input: opaque black, also when it
    // happens to be eight characters long (decoding the empty scan by that
    // count would give transparent black, and a swatch would vanish).
    const HexParse parse = parseHex(text);
    if (!parse.scanned)
        return black();
    return decode(parse.value, parse.count).value_or(black());
}

ColorValue ColorValue::fromHSB(double hue, double saturation, double brightness, double alpha)
{
    // Hue wraps into 0...1 by its fractional part: -0.25 becomes 0.75, and 1 becomes 0, which is
    // red.
    const double h = hue - std::floor(hue);
    const double h6 = h * 6;
    // h is below 1, but h * 6 can round up to 6 when h is just below 1; the cap keeps that case in
    // the last sector.
    const int sector = std::min(int(h6), 5);
    const double f = h6 - sector;
    const double b = brightness, s = saturation;
    const double p = b * (1 - s);
    const double q = b * (1 - s * f);
    const double t = b * (1 - s * (1 - f));
    // Each of the six sectors spans 60 degrees. Hue 1/3 gives sector 2 with f 0, so t equals p and
    // the result is {p, b, p}, which is pure green at full saturation.
    switch (sector) {
    case 0: return {b, t, p, alpha};
    case 1: return {q, b, p, alpha};
    case 2: return {p, b, t, alpha};
    case 3: return {p, q, b, alpha};
    case 4: return {t, p, b, alpha};
    default: return {b, p, q, alpha};
    }
}

HSB ColorValue::toHSB() const
{
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    // Black has max 0, so its saturation is set to 0 rather than divided by zero.
    return {hueOf(red, green, blue, max, min), max == 0 ? 0 : (max - min) / max, max, alpha};
}

ColorValue ColorValue::rounded() const
{
    // Alpha is not rounded: only the three colour components are snapped to multiples of 1/255.
    return {to8Bit(red) / 255.0, to8Bit(green) / 255.0, to8Bit(blue) / 255.0, alpha};
}

QString ColorValue::toHex() const
{
    // Eight bytes hold the "#", six digits and the terminating NUL. Alpha is not written.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", to8Bit(red), to8Bit(green), to8Bit(blue));
    return QString::fromLatin1(buffer);
}

QString ColorValue::toRGBString() const
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(to8Bit(red)).arg(to8Bit(green)).arg(to8Bit(blue));
}

QString ColorValue::toLABString() const
{
    const auto lab = ColorManagement::toLab(*this);
    // When the Lab conversion gives nothing, the text for white is returned.
    if (!lab)
        return QStringLiteral("lab(100, 0, 0)");
    return QStringLiteral("lab(") + fixedText((*lab)[0], 0) + QStringLiteral(", ") + fixedText((*lab)[1], 0)
        + QStringLiteral(", ") + fixedText((*lab)[2], 0) + u')';
}

QString ColorValue::toHSBString() const
{
    const HSB hsb = toHSB();
    return QStringLiteral("hsb(") + fixedText(hsb.hue * 360, 0) + QStringLiteral(", ")
        + fixedText(hsb.saturation * 100, 0) + QStringLiteral("%, ") + fixedText(hsb.brightness * 100, 0)
        + QStringLiteral("%)");
}

HSL ColorValue::toHSL() const
{
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double lightness = (max + min) / 2;
    double saturation = 0;
    if (max != min) {
        const double d = max - min;
        saturation = lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
    }
    return {hueOf(red, green, blue, max, min), saturation, lightness};
}

QString ColorValue::toHSLString() const
{
    const HSL hsl = toHSL();
    return QStringLiteral("hsl(") + fixedText(hsl.hue * 360, 0) + QStringLiteral(", ") + fixedText(hsl.saturation * 100, 0)
        + QStringLiteral("%, ") + fixedText(hsl.lightness * 100, 0) + QStringLiteral("%)");
}

QString ColorValue::toOpenGLString() const
{
    return QStringLiteral("rgba(") + fixedText(red, 5) + QStringLiteral(", ") + fixedText(green, 5)
        + QStringLiteral(", ") + fixedText(blue, 5) + QStringLiteral(", ") + fixedText(alpha, 1) + u')';
}

QString ColorValue::toCMYKString() const
{
    const auto cmyk = ColorManagement::toCmyk(*this);
    // Without a conversion result, the text reports 100% black.
    if (!cmyk)
        return QStringLiteral("cmyk(0%, 0%, 0%, 100%)");
    return QStringLiteral("cmyk(") + fixedText((*cmyk)[0] * 100, 0) + QStringLiteral("%, ")
        + fixedText((*cmyk)[1] * 100, 0) + QStringLiteral("%, ") + fixedText((*cmyk)[2] * 100, 0)
        + QStringLiteral("%, ") + fixedText((*cmyk)[3] * 100, 0) + QStringLiteral("%)");
}

QString ColorValue::getFormattedString(CopyFormat format) const
{
    switch (format) {
    case CopyFormat::hex: return toHex();
    case CopyFormat::rgb: return toRGBString();
    case CopyFormat::lab: return toLABString();
    case CopyFormat::hsb: return toHSBString();
    case CopyFormat::hsl: return toHSLString();
    case CopyFormat::opengl: return toOpenGLString();
    case CopyFormat::cmyk: return toCMYKString();
    case CopyFormat::oklch: return okLchText(*this);
    case CopyFormat::oklab: return okLabText(*this);
    }
    // Reached only for a format value outside the enumeration.
    return toHex();
}

// Both weigh the gamma-encoded components without linearising. isBright uses the Rec. 601 weights
// with a 0.65 cut and isLight the Rec. 709 weights with 0.5, so pure green is light (0.7152) but
// not bright (0.587).
bool ColorValue::isBright() const { return 0.299 * red + 0.587 * green + 0.114 * blue > 0.65; }

bool ColorValue::isLight() const { return 0.2126 * red + 0.7152 * green + 0.0722 * blue > 0.5; }

QString filteredHex(QStringView text)
{
    QString result;
    // Digits are collected from anywhere in the text, not just its start: "#ab-cd ef12" gives
    // "ABCDEF".
    for (QChar c : text) {
        if (hexDigit(c) >= 0) {
            result += c.toUpper();
            if (result.size() == 6)
                break;
        }
    }
    return result;
}

QString hexText(const QString &hex, LeadingHash hash)
{
    const bool hasHash = hex.startsWith(u'#');
    if (hash == LeadingHash::with)
        return hasHash ? hex : u'#' + hex;
    return hasHash ? hex.mid(1) : hex;
}
