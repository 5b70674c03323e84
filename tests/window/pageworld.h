#pragma once

#include "account/accountmodel.h"
#include "account/keychain.h"
#include "launcher/launcher.h"
#include "shop.h"
#include "window/navigation.h"

#include <QQuickItem>
#include <QQuickView>

#include <memory>

// A keychain that refuses everything: the pages here never sign in.
class RefusedKeychain final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Loaded::denied(Keychain::stillLockedCode); }
    [[nodiscard]] bool save(const QByteArray &) override { return false; }
    void remove() override { }
};

// A catalog with one product in each state a card can show: not installed (cutter), installed
// with an update (quill), installed and current (ferro), coming soon (lumi), version "0" (zero).
void stock(Shop &shop);

// The launcher and account models of one window, over a shop, and where that window is.
struct Models
{
    RefusedKeychain keychain;
    Launcher launcher;
    AccountModel account { keychain, SystemClock::instance() };
    Navigation navigation;
};

// One page of the window, the real QML, in a view of its own over the real models of a shop.
class PageView
{
public:
    // `page` is the view's type in Tavuri.Window ("ProductsView"); the view is tall enough that
    // every card of a small catalog is on screen without scrolling.
    PageView(const QString &page, Launcher &launcher, AccountModel &account, Navigation &navigation,
        QSize size = QSize(700, 1400));

    [[nodiscard]] QString problem() const { return m_problem; }
    [[nodiscard]] QQuickView &view() { return m_view; }

    // The item with this object name, inside the page or in the window's overlay; null if none.
    [[nodiscard]] QQuickItem *find(const QString &name) const;
    [[nodiscard]] static QQuickItem *find(QObject *inside, const QString &name);
    // A click at the item's centre, or at `at` in the item's own coordinates, once the page is
    // laid out.
    void click(QQuickItem *item);
    void click(QQuickItem *item, QPointF at);
    void key(Qt::Key key);

private:
    RefusedKeychain m_keychain;
    QQuickView m_view;
    QString m_problem;
};

// Every visible item below `item` whose object name is `name`, in tree order.
[[nodiscard]] QList<QQuickItem *> visibleNamed(QQuickItem *item, const QString &name);
