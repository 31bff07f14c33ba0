// The preferences file as a whole: INI text, each value decoded as the
// settings store reads it, and the file written back.
#include "fuzzsupport.h"
#include "platform/inidocument.h"
#include "platform/inivalue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument document = IniDocument::parse(fuzzBytes(data, size));
    for (const QString &key : document.keys()) {
        const std::optional<QByteArray> raw = document.rawValue(key);
        FUZZ_ASSERT(raw);
        const IniValue::Decoded value = IniValue::decode(*raw);
        // Text read from the file is written so that it reads the same.
        if (value.kind == IniValue::Decoded::Kind::text)
            FUZZ_ASSERT(IniValue::decode(IniValue::encodeText(value.text)).text == value.text);
        if (value.kind == IniValue::Decoded::Kind::bytes)
            FUZZ_ASSERT(IniValue::decode(IniValue::encodeBytes(value.bytes)).bytes == value.bytes);
        FUZZ_ASSERT(IniValue::decodeKey(IniValue::encodeKey(key)) == key);
    }
    // What was taken survives a rewrite unchanged (grouped by section, so
    // perhaps in another order), and the rewrite reads whole.
    const IniDocument again = IniDocument::parse(document.toBytes());
    QStringList keys = document.keys();
    QStringList keysAgain = again.keys();
    keys.sort();
    keysAgain.sort();
    FUZZ_ASSERT(keysAgain == keys);
    // A value continued over lines (only damaged or hand-made files hold
    // one: the store escapes every line break it writes) may be rejoined
    // differently; every other value comes back byte for byte.
    for (const QString &key : std::as_const(keys)) {
        const QByteArray raw = *document.rawValue(key);
        if (!raw.contains('\n') && !raw.contains('\r'))
            FUZZ_ASSERT(again.rawValue(key) == raw);
    }
    FUZZ_ASSERT(again.firstDamagedLine() == 0);
    return 0;
}
