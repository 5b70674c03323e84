// libsecret first: GLib's headers use "signals" as a name, which Qt defines as a keyword.
#include <libsecret/secret.h>

#include "account/keychain.h"

#include "account/logging.h"
#include "account/records.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the two attributes identify the item: items of another schema name with the same
// attributes are the same item.
const SecretSchema kSchema = {
    "com.tavuri.portal.plus",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    { { "service", SECRET_SCHEMA_ATTRIBUTE_STRING }, { "account", SECRET_SCHEMA_ATTRIBUTE_STRING }, { nullptr, {} } },
};

// The item's label in keyring managers; the Secret Service requires one.
constexpr const char *kLabel = "Tavuri Portal sign-in";

// These deleters let unique_ptr release GLib and libsecret objects on each early return below.
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree
{
    void operator()(GError *error) const { g_error_free(error); }
};
// Frees the nodes and also drops the reference the list holds on each item, so an item pointer
// taken from the list is valid only while the list lives.
struct ListFree
{
    void operator()(GList *list) const { g_list_free_full(list, g_object_unref); }
};
struct HashUnref
{
    void operator()(GHashTable *table) const { g_hash_table_unref(table); }
};
struct ValueUnref
{
    void operator()(SecretValue *value) const { secret_value_unref(value); }
};

using Service = std::unique_ptr<SecretService, GObjectUnref>;
using Items = std::unique_ptr<GList, ListFree>;

// Kept for the life of the process, because attributes() stores bare pointers to these bytes.
const QByteArray kService = Keychain::service.toUtf8();
const QByteArray kAccount = Keychain::account.toUtf8();

std::unique_ptr<GHashTable, HashUnref> attributes()
{
    // A table made this way frees neither keys nor values, which suits string literals and the two
    // static arrays.
    GHashTable *table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char *>("service"), const_cast<char *>(kService.constData()));
    g_hash_table_insert(table, const_cast<char *>("account"), const_cast<char *>(kAccount.constData()));
    return std::unique_ptr<GHashTable, HashUnref>(table);
}

// Keeps the first failure of a call sequence; its code becomes the denial's code.
struct Failure
{
    // Null until a call fails. GLib requires it to be null when it is passed to a call, so after a
    // failure this object must not be handed to another one.
    GError *raw = nullptr;

    ~Failure() { g_clear_error(&raw); }
    [[nodiscard]] bool failed() const { return raw != nullptr; }
    // The fallback serves calls that fail without an error: a dismissed unlock prompt leaves raw
    // null, and load() then reports stillLockedCode, -1.
    [[nodiscard]] int code(int fallback) const { return raw ? raw->code : fallback; }
    void log(const char *what) const
    {
        if (raw)
            qCInfo(lcAccount) << what << QString::fromUtf8(raw->message);
    }
};

// Opens the session for transferring secrets in the same step; the result is null on failure.
Service connect(Failure &failure)
{
    return Service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &failure.raw));
}

// Every item with our attributes in any collection, locked or not.
Items search(SecretService *service, Failure &failure)
{
    // Without SECRET_SEARCH_ALL just one match would come back. Neither unlocking nor loading is
    // requested, so callers do both themselves. An empty list is null, just like a failed search,
    // so callers must check the failure before they conclude that there is no item.
    return Items(
        secret_service_search_sync(service, &kSchema, attributes().get(), SECRET_SEARCH_ALL, nullptr, &failure.raw));
}

// Asks the keyring to unlock the item (which may prompt the user); true when it is unlocked.
bool unlock(SecretService *service, SecretItem *item, Failure &failure)
{
    if (!secret_item_get_locked(item))
        return true;
    // A one-node list on the stack that borrows the item, so it must not be freed.
    GList one { item, nullptr, nullptr };
    GList *unlocked = nullptr;
    // A count of 0 without an error means that the item stayed locked, so both are tested below.
    // The returned list is owned here and is released before that.
    const gint count = secret_service_unlock_sync(service, &one, nullptr, &unlocked, &failure.raw);
    g_list_free_full(unlocked, g_object_unref);
    return !failure.failed() && count > 0;
}

} // namespace

namespace Keychain {

// Connects, searches, then unlocks and loads the first match. None is returned just for a search
// that succeeded and found nothing, because the account model answers None by forgetting the
// sign-in, while Denied keeps it for a retry.
Loaded load()
{
    Failure failure;
    const Service service = connect(failure);
    if (!service) {
        failure.log("the Secret Service cannot be reached:");
        return Loaded::denied(failure.code(noSecretCode));
    }
    const Items items = search(service.get(), failure);
    if (failure.failed()) {
        failure.log("the keyring refused the search:");
        return Loaded::denied(failure.code(noSecretCode));
    }
    if (!items)
        return Loaded::none();
    auto *item = static_cast<SecretItem *>(items->data);
    if (!unlock(service.get(), item, failure)) {
        failure.log("the keyring stayed locked:");
        return Loaded::denied(failure.code(stillLockedCode));
    }
    // The search brought no secret along, and secret_item_get_secret() returns null until one has
    // been loaded.
    if (!secret_item_load_secret_sync(item, nullptr, &failure.raw)) {
        failure.log("the keyring refused the item:");
        return Loaded::denied(failure.code(stillLockedCode));
    }
    const std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
    if (!value)
        return Loaded::denied(noSecretCode);
    gsize length = 0;
    const gchar *bytes = secret_value_get(value.get(), &length);
    // Copies the bytes with their length, since they belong to value, which is released on return.
    return Loaded::found(QByteArray(bytes, static_cast<qsizetype>(length)));
}

// Replaces the data of an existing item or creates one. The result tells whether the new data was
// stored; extra items that could not be deleted do not change it.
bool save(const QByteArray &data)
{
    Failure failure;
    const Service service = connect(failure);
    if (!service) {
        failure.log("the Secret Service cannot be reached:");
        return false;
    }
    const Items items = search(service.get(), failure);
    if (failure.failed()) {
        failure.log("the keyring refused the search:");
        return false;
    }
    const std::unique_ptr<SecretValue, ValueUnref> value(secret_value_new(data.constData(), data.size(), "text/plain"));
    if (!items) {
        const bool stored = secret_service_store_sync(service.get(), &kSchema, attributes().get(),
            SECRET_COLLECTION_DEFAULT, kLabel, value.get(), nullptr, &failure.raw);
        // log() prints nothing without an error, so it needs no condition here or below.
        failure.log("the keyring refused the new item:");
        return stored;
    }
    // Replace the data of the first item and drop any others, so that exactly one remains.
    auto *item = static_cast<SecretItem *>(items->data);
    if (!unlock(service.get(), item, failure)) {
        failure.log("the keyring stayed locked:");
        return false;
    }
    const bool replaced = secret_item_set_secret_sync(item, value.get(), nullptr, &failure.raw);
    failure.log("the keyring refused the new data:");
    // Starts at the second match, as the first one holds the sign-in.
    for (GList *other = items->next; other; other = other->next) {
        // Each deletion gets its own Failure, because the outer one may already hold an error.
        Failure extra;
        secret_item_delete_sync(static_cast<SecretItem *>(other->data), nullptr, &extra.raw);
        extra.log("the keyring kept an extra item:");
    }
    return replaced;
}

void remove()
{
    Failure failure;
    const Service service = connect(failure);
    if (!service) {
        failure.log("the Secret Service cannot be reached:");
        return;
    }
    // The return value is also false when nothing matched, so it is ignored and just a real error
    // is logged.
    secret_service_clear_sync(service.get(), &kSchema, attributes().get(), nullptr, &failure.raw);
    failure.log("the keyring refused the removal:");
}

} // namespace Keychain

QByteArray Secret::encode() const
{
    return QJsonDocument(QJsonObject { { u"credential"_s, credential }, { u"deviceID"_s, deviceID } })
        .toJson(QJsonDocument::Compact);
}

// Requires a JSON object with both members. Data with a credential but no deviceID gives nullopt,
// which restoreSession() treats as an unreadable sign-in.
std::optional<Secret> Secret::decode(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const auto credential = Json::text(document.object(), u"credential");
    const auto deviceID = Json::text(document.object(), u"deviceID");
    if (!credential || !deviceID)
        return std::nullopt;
    return Secret { *credential, *deviceID };
}
