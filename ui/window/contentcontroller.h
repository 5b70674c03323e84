#pragma once

#include "account/accountmodel.h"
#include "account/portallink.h"
#include "launcher/launcher.h"
#include "platform/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The rules of the window content: the models it shows, the start-up sequence and its phases,
// the automatic refresh on activation and the hand-over of incoming links. The window's creator
// makes it (the models and the clock outlive it) and hands it to ContentView as `controller`.
class ContentController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window's creator")
    Q_PROPERTY(Launcher *launcher READ launcher CONSTANT)
    Q_PROPERTY(AccountModel *account READ account CONSTANT)

public:
    ContentController(Launcher &launcher, AccountModel &account, Clock &clock,
        PortalLinks &links = PortalLinks::process(), QObject *parent = nullptr);

    [[nodiscard]] Launcher *launcher() const { return &m_launcher; }
    [[nodiscard]] AccountModel *account() const { return &m_account; }

    // Reduce motion: the window opens settled, with no intro. Set before the content is shown.
    void setSkipBoot(bool skip) { m_skipBoot = skip; }
    [[nodiscard]] bool skipBoot() const { return m_skipBoot; }

Q_SIGNALS:
    // The start-up sequence has settled (phase 2): the old-copy and old-download offers run now,
    // in that order, once per window.
    void offersDue();

private:
    Launcher &m_launcher;
    AccountModel &m_account;
    Clock &m_clock;
    PortalLinks &m_links;
    bool m_skipBoot = false;
};
