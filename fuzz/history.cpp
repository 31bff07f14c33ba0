// The stored pick history, as read back from the preferences file.
#include "fuzzsupport.h"
#include "picking/historymanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool complete = false;
    const QList<ColorHistoryItem> items = HistoryManager::decode(fuzzBytes(data, size), &complete);
    // What was read is written back whole and reads the same.
    bool again = false;
    FUZZ_ASSERT(HistoryManager::decode(HistoryManager::encode(items), &again) == items);
    FUZZ_ASSERT(again);
    return 0;
}
