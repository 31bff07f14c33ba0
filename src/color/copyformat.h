#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The text notations. The raw value is the label, the identity and the stored
// form at once.
enum class CopyFormat { hex, rgb, lab, hsb, hsl, opengl, cmyk, oklch, oklab };

namespace CopyFormats {

// In the order they are offered; the two OK notations came last, so the
// lists people know keep their places.
inline constexpr std::array<CopyFormat, 9> all = {CopyFormat::hex,  CopyFormat::rgb,   CopyFormat::lab,
                                                  CopyFormat::hsb,  CopyFormat::hsl,   CopyFormat::opengl,
                                                  CopyFormat::cmyk, CopyFormat::oklch, CopyFormat::oklab};

// Whether the notation is one of Björn Ottosson's perceptual ones (OKLCH, OKLab).
bool isOK(CopyFormat format);

QString rawValue(CopyFormat format);
// Exact, case-sensitive match against the raw values.
std::optional<CopyFormat> fromRawValue(const QString &raw);

} // namespace CopyFormats
