// Colour-name lists given with --names: any text that passed the UTF-8
// check the loader makes, then a few nearest-name searches over it.
#include "color/colornamemanager.h"
#include "fuzzsupport.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Log::setSink([](Log::Kind, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    // Input that is not valid UTF-8 stops here and never reaches loadText.
    if (!QByteArrayView(bytes).isValidUtf8())
        return 0;
    ColorNameManager list;
    list.loadText(bytes);
    const ColorNameTable &table = list.table();
    // byGreen must hold exactly one index per entry.
    FUZZ_ASSERT(table.byGreen.size() == table.entries.size());
    for (size_t i = 0; i < table.entries.size(); ++i) {
        // Each name start must lie inside the names buffer.
        FUZZ_ASSERT(table.entries[i].nameStart <= table.names.size());
        // Name starts must never decrease, so names sit in the buffer in entry order.
        if (i > 0)
            FUZZ_ASSERT(table.entries[i - 1].nameStart <= table.entries[i].nameStart);
        // Following byGreen must visit entries in non-decreasing green.
        if (i > 0)
            FUZZ_ASSERT(table.entries[table.byGreen[i - 1]].g <= table.entries[table.byGreen[i]].g);
    }
    const ColorValue probes[] = {ColorValue::black(), ColorValue::white(), {0.2, 0.6, 0.9, 1}};
    for (const ColorValue &probe : probes) {
        const QString name = list.findClosestColorName(probe);
        // With no names loaded, every probe must answer "Unknown"; with names loaded, any name is
        // accepted.
        FUZZ_ASSERT(list.size() > 0 || name == QStringLiteral("Unknown"));
    }
    return 0;
}
