#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one keychain item that holds this Mac's sign-in: in the Secret Service's default
// collection, identified by the attributes service "com.tavuri.portal.plus" and account
// "this-mac". Its data is an encoded Secret. Every call blocks (the keyring may ask the user
// to unlock it), so the account model makes them from background tasks only.

// The outcome of reading the item.
struct Loaded
{
    enum Kind { Found, Denied, None };

    Kind kind = None;
    QByteArray data; // Found: the item's bytes
    int code = 0;    // Denied: why, a Keychain::*Code or the Secret Service's error code

    [[nodiscard]] static Loaded found(QByteArray data) { return { Found, std::move(data), 0 }; }
    [[nodiscard]] static Loaded denied(int code) { return { Denied, {}, code }; }
    [[nodiscard]] static Loaded none() { return {}; }
};

// The store the account model talks to: the real keyring in the application, and a store that
// refuses in the tests that need a refusal. Implementations are called from any thread.
class KeychainStore
{
public:
    virtual ~KeychainStore() = default;

    // Found only when the item exists and could be read; None only when the keyring answered
    // that there is no such item; everything else (locked, refused, unreachable) is Denied.
    [[nodiscard]] virtual Loaded load() = 0;
    // Adds the item or replaces the data of the existing one, so that there is exactly one;
    // true when it now holds exactly `data`.
    [[nodiscard]] virtual bool save(const QByteArray &data) = 0;
    // Deletes every such item; an absent item or a failure is not an error.
    virtual void remove() = 0;
};

namespace Keychain {

inline constexpr QStringView service = u"com.tavuri.portal.plus";
inline constexpr QStringView account = u"this-mac";

// Denial codes of our own, beside the Secret Service's error codes.
inline constexpr int stillLockedCode = -1; // the item stayed locked after the unlock request
inline constexpr int noSecretCode = 0;     // the item is there but gave no data

// The Secret Service through libsecret.
[[nodiscard]] Loaded load();
[[nodiscard]] bool save(const QByteArray &data);
void remove();

} // namespace Keychain

// KeychainStore over Keychain's functions: the user's real keyring.
class SecretServiceStore final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Keychain::load(); }
    [[nodiscard]] bool save(const QByteArray &data) override { return Keychain::save(data); }
    void remove() override { Keychain::remove(); }
};

// What the keychain item holds. Member names are exactly "credential" and "deviceID"; no
// case conversion is applied in either direction.
struct Secret
{
    QString credential;
    QString deviceID;

    [[nodiscard]] QByteArray encode() const;
    [[nodiscard]] static std::optional<Secret> decode(const QByteArray &data);
};
