#pragma once

// What the window tests share: a private home, a catalog service on 127.0.0.1 that can hold
// requests unanswered, a virtual clock, and the window's models and controller made as the
// application makes them.
#include "account/accountmodel.h"
#include "account/keychain.h"
#include "account/portallink.h"
#include "launcher/launcher.h"
#include "support/recordinghttpserver.h"
#include "support/testenv.h"
#include "support/virtualclock.h"
#include "window/contentcontroller.h"

#include <QJsonArray>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

// No keyring: nothing is saved, nothing is found. The window's tests never sign in to the end.
class NoKeychain final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Loaded::none(); }
    [[nodiscard]] bool save(const QByteArray &) override { return false; }
    void remove() override { }
};

class WindowWorld
{
public:
    // `systemRoot` empty: no Premiere Pro and no installer agent. `keychain` absent: nothing is
    // saved, so a sign-in never finishes.
    explicit WindowWorld(const QString &systemRoot = {}, KeychainStore *keychain = nullptr);
    ~WindowWorld();

    // "/api/device/start" hands out the code "WDJB-MJHT", confirmed at the first poll; the
    // account ("dana@example.com") has this Mac, "Edit Bay", and "Studio iMac".
    // The catalog served at "/apps/catalog.json": one plug-in, "cutter" (Cutter 1.4.0), whose
    // package download is always held.
    [[nodiscard]] static QJsonArray defaultApps();
    void setApps(QJsonArray apps) { m_apps = std::move(apps); }
    // While true, catalog requests get no answer until releaseHeld().
    bool holdCatalog = false;
    // Answers the held catalog requests; ends the held downloads.
    void releaseHeld();
    [[nodiscard]] int catalogRequests() const;
    // While true, account requests get no answer until releaseHeld().
    bool holdAccount = false;
    [[nodiscard]] int accountRequests() const;

    // Runs virtual time while the start-up sequence's waits take part, until `done`.
    [[nodiscard]] bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds span);
    // Waits in real time for the running refresh to end.
    [[nodiscard]] bool settle();
    // Where the window is: the controller's.
    [[nodiscard]] Navigation &navigation() { return *controller->navigation(); }

    RecordingHttpServer server;
    TestEnv env;
    VirtualClock clock;
    NoKeychain keychain;
    PortalLinks links;
    QList<QUrl> opened;
    std::unique_ptr<Launcher> launcher;
    std::unique_ptr<AccountModel> account;
    std::unique_ptr<ContentController> controller;

private:
    QJsonArray m_apps;
    [[nodiscard]] int requestsTo(const QByteArray &path) const;

    QList<QPointer<QTcpSocket>> m_heldCatalog;
    QList<QPointer<QTcpSocket>> m_heldAccount;
    QList<QPointer<QTcpSocket>> m_heldDownloads;
};
