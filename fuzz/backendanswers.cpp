// What the account service answers: rows of the settings table and the
// login-session function's answer (the network is outside data too).
#include "account/loginresponse.h"
#include "account/usersettingsrow.h"
#include "fuzzsupport.h"
#include "platform/log.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Log::setSink([](Log::Kind, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const auto rows = UserSettings::decodeRows(bytes);
    if (rows.ok()) {
        // A row read is uploaded as it was read.
        for (const UserSettings &row : rows.value()) {
            const QJsonObject payload = UserSettings::payload(row.id, row.palette_library, row.app_configuration);
            const auto again = UserSettings::decodeRows(QJsonDocument(QJsonArray{payload}).toJson());
            FUZZ_ASSERT(again.ok() && again.value().size() == 1);
            const UserSettings &back = again.value().first();
            FUZZ_ASSERT(back.id == row.id && back.palette_library == row.palette_library
                        && back.app_configuration == row.app_configuration);
        }
    }
    const auto login = LoginResponse::decode(bytes);
    Q_UNUSED(login);
    return 0;
}
