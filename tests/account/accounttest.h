#pragma once

// What the account-model tests share: the real keyring behind a gate that can refuse, and a
// world of a private home, the devserver in this process on a virtual clock, and a model.
#include "account/accountmodel.h"
#include "account/keychain.h"
#include "tests/support/keyringsession.h"
#include "tests/support/testenv.h"
#include "tests/support/virtualclock.h"
#include "tools/devserver/devserver.h"

#include <QList>
#include <QUrl>

#include <atomic>
#include <memory>

// The user's keyring, which the test can make refuse reads or writes as a user or a locked
// keyring would. Counts the calls that reach it.
class GateStore final : public KeychainStore
{
public:
    std::atomic<bool> refuseLoad = false;
    std::atomic<bool> refuseSave = false;
    std::atomic<int> loads = 0;
    std::atomic<int> saves = 0;
    std::atomic<int> removes = 0;

    [[nodiscard]] Loaded load() override;
    [[nodiscard]] bool save(const QByteArray &data) override;
    void remove() override;
};

class AccountWorld
{
public:
    explicit AccountWorld(AccountService::Options options = {});
    ~AccountWorld();

    // A new model, as at a new launch (the old one is gone first).
    AccountModel &relaunch();
    [[nodiscard]] AccountModel &model() { return *m_model; }
    [[nodiscard]] AccountService &service() { return server.account(); }
    [[nodiscard]] QList<AccountService::Request> requests(const QString &path) { return service().requests(path); }

    // Confirms a code the way a person does, through the confirmation page's own form.
    [[nodiscard]] bool confirm(const QString &userCode, const QString &email = QStringLiteral("ada@studio.test"));
    // Signs in from the start to the first account details; false when it did not get there.
    [[nodiscard]] bool signIn();
    // Runs virtual time with the given number of tasks taking part until `done` holds.
    [[nodiscard]] bool runUntil(
        const std::function<bool()> &done, std::chrono::milliseconds span = std::chrono::minutes(5), int asleep = 1);
    [[nodiscard]] static bool stateFileExists();

    VirtualClock clock;
    DevServer server;
    TestEnv env;
    GateStore keychain;
    QList<QUrl> opened;

private:
    std::unique_ptr<AccountModel> m_model;
};
