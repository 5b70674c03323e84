// The account replies and the account state file: the snake_case conversion, the strict
// member readers and each record, which must read back what it writes.
#include "account/keychain.h"
#include "account/plusapi.h"
#include "account/plusstore.h"
#include "account/records.h"
#include "fuzzsupport.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = Fuzz::bytes(data, size);
    if (const std::optional<AccountInfo> info = PlusAPI::decode<AccountInfo>(body))
        Fuzz::require(AccountInfo::fromJson(info->toJson()) == info, "account details read back");
    (void)PlusAPI::decode<DeviceStart>(body);
    (void)PlusAPI::decode<DeviceToken>(body);
    if (const std::optional<PlusStore> store = PlusAPI::decode<PlusStore>(body)) {
        const QByteArray written = QJsonDocument(store->toJson()).toJson(QJsonDocument::Compact);
        Fuzz::require(PlusAPI::decode<PlusStore>(written).has_value(), "account state reads back");
    }
    if (const std::optional<Secret> secret = Secret::decode(body)) {
        const std::optional<Secret> again = Secret::decode(secret->encode());
        Fuzz::require(again && again->credential == secret->credential && again->deviceID == secret->deviceID,
            "keychain secret reads back");
    }
    return 0;
}
