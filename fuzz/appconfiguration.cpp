// The portable settings record, as imported or downloaded.
#include "settings/appconfiguration.h"
#include "fuzzsupport.h"
#include "settings/palettes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Only text that Palettes::parse accepts as JSON reaches the record decoder.
    const std::optional<QJsonValue> value = Palettes::parse(fuzzBytes(data, size));
    if (!value)
        return 0;
    if (const auto record = AppConfiguration::fromJson(*value)) {
        // A record that decoded must decode again from its own JSON and encode to identical JSON.
        const auto again = AppConfiguration::fromJson(record->toJson());
        FUZZ_ASSERT(again && again->toJson() == record->toJson());
    }
    return 0;
}
