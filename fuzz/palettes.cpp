// My Palette and the palette library as stored or downloaded: JSON text
// through the strict decoders, and the library search over what they give.
#include "settings/palettes.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QJsonValue> value = Palettes::parse(fuzzBytes(data, size));
    if (!value)
        return 0;
    // Whatever decodes is written so that it decodes the same.
    if (const auto colors = Palettes::decodeColors(*value))
        FUZZ_ASSERT(Palettes::decodeColors(*Palettes::parse(Palettes::encode(*colors))) == colors);
    if (const auto library = Palettes::decodeLibrary(*value)) {
        FUZZ_ASSERT(Palettes::decodeLibrary(*Palettes::parse(Palettes::encode(*library))) == library);
        for (const LibraryPalette &palette : *library)
            FUZZ_ASSERT(Palettes::search(*library, palette.name).contains(palette));
    }
    if (const auto color = Palettes::decodeColor(*value))
        FUZZ_ASSERT(Palettes::decodeColor(*Palettes::parse(Palettes::encode(*color))) == color);
    if (const auto palette = Palettes::decodePalette(*value))
        FUZZ_ASSERT(Palettes::decodePalette(*Palettes::parse(Palettes::encode(*palette))) == palette);
    return 0;
}
