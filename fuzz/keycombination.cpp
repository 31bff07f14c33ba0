// Stored key combinations (JSON) and combinations typed on the command line.
#include "platform/keycombination.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (const auto stored = KeyCombination::fromJson(bytes))
        FUZZ_ASSERT(KeyCombination::fromJson(stored->toJson()) == stored);
    if (const auto typed = KeyCombination::fromDisplayText(QString::fromUtf8(bytes)))
        FUZZ_ASSERT(KeyCombination::fromJson(typed->toJson()) == typed);
    return 0;
}
