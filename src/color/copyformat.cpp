/*
 * Maps each notation to its raw value and back, and tells whether a notation is one of the two OK
 * ones.
 */
#include "copyformat.h"

namespace CopyFormats {

QString rawValue(CopyFormat format)
{
    switch (format) {
    case CopyFormat::hex: return QStringLiteral("HEX");
    case CopyFormat::rgb: return QStringLiteral("RGB");
    case CopyFormat::lab: return QStringLiteral("LAB");
    case CopyFormat::hsb: return QStringLiteral("HSB");
    case CopyFormat::hsl: return QStringLiteral("HSL");
    case CopyFormat::opengl: return QStringLiteral("OpenGL");
    case CopyFormat::cmyk: return QStringLiteral("CMYK");
    case CopyFormat::oklch: return QStringLiteral("OKLCH");
    case CopyFormat::oklab: return QStringLiteral("OKLab");
    }
    // Reached only for a value outside the listed enumerators. The empty result matches no entry
    // in `all`.
    return {};
}

bool isOK(CopyFormat format) { return format == CopyFormat::oklch || format == CopyFormat::oklab; }

std::optional<CopyFormat> fromRawValue(const QString &raw)
{
    // A linear scan over `all` with exact comparison, so "OKLab" is found but "oklab" is not.
    for (CopyFormat format : all) {
        if (rawValue(format) == raw)
            return format;
    }
    return std::nullopt;
}

} // namespace CopyFormats
