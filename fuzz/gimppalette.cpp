// GIMP palette files chosen for import.
#include "settings/gimppalette.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const GimpPalette::ReadResult result = GimpPalette::read(fuzzBytes(data, size));
    const auto *contents = std::get_if<GimpPalette::Contents>(&result);
    if (!contents) {
        // A rejected file must carry a non-empty message to show.
        FUZZ_ASSERT(!std::get<GimpPalette::Error>(result).message.isEmpty());
        return 0;
    }
    // A file that reads must hold at least one colour.
    FUZZ_ASSERT(!contents->colors.isEmpty());
    // Imported, then exported: the same first five colours come back.
    const GimpPalette::Imported imported = GimpPalette::toLibraryPalette(*contents, QStringLiteral("Fallback"));
    // The palette gets a fresh id, which the check below never compares.
    const LibraryPalette palette{QUuid::createUuid(), imported.name, imported.colors};
    const GimpPalette::ReadResult again = GimpPalette::read(GimpPalette::write(palette));
    const auto *back = std::get_if<GimpPalette::Contents>(&again);
    FUZZ_ASSERT(back);
    // With three colours read, all three must come back; with eight, exactly the first five.
    FUZZ_ASSERT(back->colors == contents->colors.first(std::min<qsizetype>(5, contents->colors.size())));
    return 0;
}
