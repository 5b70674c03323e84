#pragma once

#include "account/accountmodel.h"
#include "account/keychain.h"
#include "launcher/launcher.h"
#include "platform/clock.h"
#include "window/contentcontroller.h"

#include <QQuickView>
#include <QString>

#include <memory>

// The real window content in a plain window: ContentView over a ContentController, with the two
// models it shows, made the way the application makes them. Used by the tour, by its serving
// mode (for screen-reader tests and benchmarks) and by nothing that needs the application's own
// window chrome.
class ContentWindow
{
public:
    struct Options
    {
        bool skipBoot = false;             // reduce motion: open settled
        Clock *clock = nullptr;            // the system clock when none
        KeychainStore *keychain = nullptr; // the Secret Service when none
    };

    explicit ContentWindow(Options options);
    ~ContentWindow();

    ContentWindow(const ContentWindow &) = delete;
    ContentWindow &operator=(const ContentWindow &) = delete;

    // Loads ContentView; false, with the QML errors in `error`, when it cannot.
    [[nodiscard]] bool load(QString *error);

    [[nodiscard]] QQuickView &view() { return m_view; }
    [[nodiscard]] Launcher &launcher() { return *m_launcher; }
    [[nodiscard]] AccountModel &account() { return *m_account; }
    [[nodiscard]] ContentController &controller() { return *m_controller; }

private:
    SecretServiceStore m_secretService;
    std::unique_ptr<Launcher> m_launcher;
    std::unique_ptr<AccountModel> m_account;
    std::unique_ptr<ContentController> m_controller;
    QQuickView m_view;
};
