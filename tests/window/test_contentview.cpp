// The real window content, loaded from its QML over real models and clicked as a user would,
// or pressed through the accessibility interface as a screen reader would.
#include "windowworld.h"

#include "platform/settings.h"
#include "support/keyringsession.h"
#include "support/wait.h"
#include "ui/brandfonts.h"
#include "window/window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Items of that name in the visual tree below `item` (delegates of a Repeater are not its
// QObject children).
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    collect(root, name, found);
    return found;
}

// Those of them that show (a list's row waiting to be lent to another does not).
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> shown;
    for (QQuickItem *item : itemsNamed(root, name)) {
        if (item->isVisible())
            shown.append(item);
    }
    return shown;
}

// The page transition has ended: the page area holds one page, fully shown (the page it
// replaced is deleted).
bool pageSettled(QQuickItem *root)
{
    const QList<QQuickItem *> areas = itemsNamed(root, u"pageArea"_s);
    if (areas.size() != 1)
        return false;
    const QList<QQuickItem *> pages = areas.first()->childItems();
    return pages.size() == 1 && pages.first()->opacity() == 1.0;
}

class Window
{
public:
    // `reduceMotion` false: the window plays its start-up sequence on the world's clock.
    explicit Window(WindowWorld &world, bool reduceMotion = true)
    {
        Ui::prepareWindowEngine(*view.engine());
        world.controller->setSkipBoot(reduceMotion);
        view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(world.controller.get()) } });
        view.setSource(QUrl(u"qrc:/Tavuri/Window/ContentView.qml"_s));
        view.show();
    }

    [[nodiscard]] bool ready()
    {
        return view.status() == QQuickView::Ready && view.rootObject() && QTest::qWaitForWindowExposed(&view);
    }

    // The item of that name, on the page now showing when there are two during a transition.
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        const QList<QQuickItem *> items = itemsNamed(view.rootObject(), name);
        for (QQuickItem *item : items) {
            if (item->isVisible() && item->isEnabled())
                return item;
        }
        return items.isEmpty() ? nullptr : items.last();
    }

    [[nodiscard]] bool click(const QString &name)
    {
        QQuickItem *item = find(name);
        if (!item || !item->isVisible())
            return false;
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        return true;
    }

    // What a screen reader's "Press" does.
    [[nodiscard]] bool press(const QString &name)
    {
        QQuickItem *item = find(name);
        QAccessibleInterface *accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        if (!accessible || !accessible->actionInterface())
            return false;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

    // Waits for the page transition to end and the page to be laid out (its lists' rows made).
    [[nodiscard]] bool settle()
    {
        return QTest::qWaitFor([this] { return pageSettled(view.rootObject()); }, 5000)
            && QQuickTest::qWaitForPolish(&view);
    }

    QQuickView view;
};

} // namespace

class TestContentView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerBrandFonts();
        // Before any keychain call of this process: libsecret keeps the bus it first finds.
        QString why;
        m_keyring = KeyringSession::open(&why);
        if (!m_keyring)
            qWarning() << "no keyring daemon here:" << why;
    }

    void cleanupTestCase() { m_keyring.reset(); }

    // What each layer shows in each phase, with the animations let run in real time.
    void layersFollowThePhases()
    {
        WindowWorld world;
        Window window(world, false);
        // Behind the splash, the main row is made once the first frame is on screen.
        QVERIFY(!window.find(u"mainRow"_s));
        QVERIFY(window.ready());
        QVERIFY(QTest::qWaitFor([&] { return window.find(u"mainRow"_s) != nullptr; }, 5000));
        QQuickItem *root = window.view.rootObject();
        QQuickItem *mainRow = window.find(u"mainRow"_s);
        QQuickItem *dotField = window.find(u"dotField"_s);
        QQuickItem *meter = window.find(u"wordmarkMeter"_s);
        QObject *splash = root->findChild<QObject *>(u"splash"_s);
        QVERIFY(mainRow && dotField && meter && splash);
        const auto caption = [&] {
            return itemsNamed(root, u"splashCaption"_s).value(0);
        };

        QCOMPARE(splash->property("active").toBool(), true);
        QCOMPARE(mainRow->opacity(), 0.0);
        QCOMPARE(meter->opacity(), 0.0);
        QCOMPARE(dotField->property("speed").toDouble(), 2.4);
        QVERIFY(dotField->property("animating").toBool());
        QVERIFY(caption());
        QCOMPARE(caption()->opacity(), 0.0);

        // The intro's waits pass; the caption fades in.
        QVERIFY(world.runUntil([&] { return world.controller->introStep() == 12; }, 10s));
        QVERIFY(QTest::qWaitFor([&] { return caption()->opacity() == 1.0; }, 3000));
        QCOMPARE(mainRow->opacity(), 0.0);

        // The hand-over: the caption fades, the main row and the sidebar's wordmark come in and
        // the splash's wordmark flies.
        QVERIFY(world.runUntil([&] { return world.controller->phase() == 1; }, 10s));
        QCOMPARE(dotField->property("speed").toDouble(), 0.8);
        QCOMPARE(dotField->property("rippleAt").toDateTime(), world.clock.now());
        QVERIFY(QTest::qWaitFor([&] { return mainRow->opacity() == 1.0 && meter->opacity() == 1.0; }, 3000));
        QCOMPARE(caption()->opacity(), 0.0);
        QQuickItem *assemble = itemsNamed(root, u"assemble"_s).value(0);
        QVERIFY(assemble);
        QCOMPARE(assemble->opacity(), 0.0);
        QCOMPARE(assemble->scale(), 140.0 / 360.0);

        QVERIFY(world.runUntil([&] { return world.controller->phase() == 2; }, 10s));
        QCOMPARE(splash->property("active").toBool(), false);
        QVERIFY(itemsNamed(root, u"assemble"_s).isEmpty());
    }

    // Reduce motion: settled from the first frame, nothing fades or flies in, and nothing moves
    // by itself: the dot field stands still, and so does a spinner.
    void reduceMotionShowsThePagesAtOnce()
    {
        WindowWorld world;
        Window window(world);
        QVERIFY(window.find(u"mainRow"_s)); // for the first frame
        QVERIFY(window.ready());
        QQuickItem *root = window.view.rootObject();
        QCOMPARE(world.controller->phase(), 2);
        QCOMPARE(window.find(u"mainRow"_s)->opacity(), 1.0);
        QCOMPARE(window.find(u"wordmarkMeter"_s)->opacity(), 1.0);
        QQuickItem *page = window.find(u"updatesPage"_s);
        QVERIFY(page);
        QCOMPARE(page->parentItem()->opacity(), 1.0);
        QCOMPARE(root->findChild<QObject *>(u"splash"_s)->property("active").toBool(), false);
        QVERIFY(itemsNamed(root, u"assemble"_s).isEmpty());
        QVERIFY(!window.find(u"dotField"_s)->property("rippleAt").toDateTime().isValid());
        QVERIFY(!window.find(u"dotField"_s)->property("animating").toBool());

        // The code card's spinner: a still ring of dots, where it turns otherwise.
        QVERIFY(window.press(u"navAccount"_s));
        QVERIFY(window.settle());
        QVERIFY(window.click(u"startSignIn"_s));
        QVERIFY(QTest::qWaitFor([&] { return window.find(u"spinner"_s) != nullptr; }, 10'000));
        // Nothing steps it while it does not turn.
        QVERIFY(!window.find(u"spinner"_s)->property("turning").toBool());
        QCOMPARE(window.find(u"spinner"_s)->property("step").toInt(), 0);
        world.controller->setSkipBoot(false);
        QVERIFY(QTest::qWaitFor([&] { return window.find(u"spinner"_s)->property("step").toInt() != 0; }, 3000));
        QVERIFY(window.find(u"dotField"_s)->property("animating").toBool());
    }

    void badgeOnUpdatesOnly()
    {
        WindowWorld world;
        QJsonArray apps = WindowWorld::defaultApps();
        apps.append(
            QJsonObject { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
                { u"version"_s, u"999.0"_s }, { u"download"_s, u"../products/portal/TavuriPortal-999.0.dmg"_s } });
        world.setApps(apps);
        Window window(world);
        QVERIFY(window.ready());
        QVERIFY(world.settle());
        QCOMPARE(world.launcher->updatesCount(), 1);
        for (const QString &title : { u"Updates"_s, u"Products"_s, u"Activity"_s, u"Account"_s }) {
            QQuickItem *nav = window.find(u"nav"_s + title);
            QVERIFY2(nav, qPrintable(title));
            QQuickItem *badge = itemsNamed(nav, u"badge"_s).value(0);
            QVERIFY(badge);
            QCOMPARE(badge->isVisible(), title == u"Updates");
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(nav);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), title);
            QCOMPARE(accessible->text(QAccessible::Description), title == u"Updates" ? u"1 update"_s : QString());
        }
        // The launch-at-login switch is announced as a check box, not as a plain button.
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(window.find(u"toggle"_s));
        QVERIFY(toggle);
        QCOMPARE(toggle->role(), QAccessible::CheckBox);
        QCOMPARE(toggle->text(QAccessible::Name), u"Open at login"_s);
        QCOMPARE(window.find(u"version"_s)->property("text").toString(), u"v"_s + world.launcher->currentVersion());
        QCOMPARE(window.find(u"footer"_s)->property("text").toString(),
            u"Free tools stay free and work offline. Your files stay on your computer."_s);
    }

    void checkAgainTwiceSendsOneRequest_data()
    {
        QTest::addColumn<bool>("byScreenReader");
        QTest::addRow("clicked") << false;
        QTest::addRow("pressed through accessibility") << true;
    }
    void checkAgainTwiceSendsOneRequest()
    {
        QFETCH(bool, byScreenReader);
        WindowWorld world;
        Window window(world);
        QVERIFY(window.ready());
        QVERIFY(world.settle());
        QCOMPARE(world.catalogRequests(), 1);
        QCOMPARE(window.find(u"checkAgain"_s)->property("text").toString(), u"Check again"_s);

        world.holdCatalog = true;
        const auto act = [&] {
            return byScreenReader ? window.press(u"checkAgain"_s) : window.click(u"checkAgain"_s);
        };
        QVERIFY(act());
        QVERIFY(QTest::qWaitFor([&] { return world.catalogRequests() == 2; }, 10'000));
        QCOMPARE(window.find(u"checkAgain"_s)->property("text").toString(), u"Checking…"_s);
        QVERIFY(!window.find(u"checkAgain"_s)->isEnabled());
        // A second check would be a refresh of its own, whose request the service has seen once
        // the refreshing is over.
        QVERIFY(act());
        world.holdCatalog = false;
        world.releaseHeld();
        QVERIFY(world.settle());
        QCOMPARE(world.catalogRequests(), 2);
        QCOMPARE(window.find(u"checkAgain"_s)->property("text").toString(), u"Check again"_s);
    }

    void clearEmptiesTheLog()
    {
        WindowWorld world;
        world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, {}, true });
        world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, u"1.4.0"_s });
        Window window(world);
        QVERIFY(window.ready());
        QVERIFY(window.click(u"navActivity"_s));
        QCOMPARE(world.navigation().tab(), Tab::Activity);
        QVERIFY(window.settle());
        QTRY_COMPARE(visibleNamed(window.view.rootObject(), u"activityRow"_s).size(), 2);
        const QList<QQuickItem *> rows = visibleNamed(window.view.rootObject(), u"activityRow"_s);
        // Newest first; the failure carries the signal dot.
        QCOMPARE(itemsNamed(rows.at(1), u"dot"_s).value(0)->property("color").value<QColor>(),
            QColor::fromRgbF(1.0f, 0.231f, 0.114f));
        QCOMPARE(itemsNamed(rows.at(0), u"dot"_s).value(0)->property("color").value<QColor>(), QColor(Qt::white));
        QVERIFY(!window.find(u"emptyState"_s));

        QVERIFY(window.click(u"clear"_s));
        QVERIFY(world.launcher->activity().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return window.find(u"clear"_s) == nullptr; }, 5000));
        QVERIFY(window.find(u"emptyState"_s)->isVisible());
        QCOMPARE(visibleNamed(window.view.rootObject(), u"activityRow"_s).size(), 0);
    }

    // A full log, 60 entries, from the keyboard alone: Tab reaches every entry in order and
    // brings it into view; End, Home and Page Down move through the list; each entry is read as
    // its line and how long ago it happened.
    void longActivityFromTheKeyboard()
    {
        WindowWorld world;
        for (int i = 0; i < 60; ++i)
            world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, u"1.%1.0"_s.arg(i) });
        world.navigation().setTab(Tab::Activity);
        Window window(world);
        QVERIFY(window.ready());
        window.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window.view));
        QVERIFY(window.settle());
        QQuickItem *list = window.find(u"activityList"_s);
        QVERIFY(list);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Description), u"60 entries"_s);

        // The entry the keyboard is on, as a screen reader names it, and whether all of it shows.
        const auto entry = [&]() -> QString {
            QQuickItem *item = window.view.activeFocusItem();
            QAccessibleInterface *focused = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
            if (!focused || focused->role() != QAccessible::ListItem)
                return QString();
            return focused->text(QAccessible::Name).section(u',', 0, 0);
        };
        const auto inView = [&] {
            QQuickItem *item = window.view.activeFocusItem();
            const QRectF shown = item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
            return shown.top() >= 0 && shown.bottom() <= list->height();
        };
        window.find(u"clear"_s)->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 59; i >= 0; --i) {
            QTest::keyClick(&window.view, Qt::Key_Tab);
            QCOMPARE(entry(), u"Installed Cutter 1.%1.0"_s.arg(i));
            QVERIFY2(inView(), qPrintable(entry()));
        }
        QVERIFY(window.view.activeFocusItem()->property("title").toString().startsWith(u"Installed Cutter 1.0.0, "_s));
        QTest::keyClick(&window.view, Qt::Key_Home);
        QCOMPARE(entry(), u"Installed Cutter 1.59.0"_s);
        QVERIFY(inView());
        QTest::keyClick(&window.view, Qt::Key_PageDown);
        const int paged = 59 - entry().section(u'.', 1, 1).toInt();
        QVERIFY2(paged >= 5 && paged <= 12, qPrintable(entry()));
        QVERIFY(inView());
        QTest::keyClick(&window.view, Qt::Key_End);
        QCOMPARE(entry(), u"Installed Cutter 1.0.0"_s);
        QVERIFY(inView());
        QTest::keyClick(&window.view, Qt::Key_Up);
        QCOMPARE(entry(), u"Installed Cutter 1.1.0"_s);
    }

    void keyboardGoesThroughSidebarThenPage()
    {
        WindowWorld world;
        world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, u"1.4.0"_s });
        world.navigation().setTab(Tab::Activity);
        Window window(world);
        QVERIFY(window.ready());
        window.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window.view));
        QVERIFY(world.settle());
        QVERIFY(window.settle());
        QStringList order;
        for (int i = 0; i < 12 && !order.contains(u"clear"_s); ++i) {
            QTest::keyClick(&window.view, Qt::Key_Tab);
            QQuickItem *focused = window.view.activeFocusItem();
            order.append(focused ? focused->objectName() : QString());
        }
        const QStringList expected { u"navUpdates"_s, u"navProducts"_s, u"navActivity"_s, u"navAccount"_s,
            u"checkAgain"_s, u"clear"_s };
        qsizetype last = -1;
        for (const QString &name : expected) {
            const qsizetype at = order.indexOf(name);
            QVERIFY2(at > last, qPrintable(order.join(u", "_s)));
            last = at;
        }

        // Space and Return act like a click, and the entry pressed keeps the focus, so the next Tab
        // goes on from there.
        const QPointer<QQuickItem> products = window.find(u"navProducts"_s);
        products->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window.view, Qt::Key_Space);
        QCOMPARE(world.navigation().tab(), Tab::Products);
        QVERIFY(products);
        QCOMPARE(window.view.activeFocusItem(), products.data());
        QTest::keyClick(&window.view, Qt::Key_Tab);
        QCOMPARE(window.view.activeFocusItem()->objectName(), u"navActivity"_s);
        QTest::keyClick(&window.view, Qt::Key_Tab);
        const QPointer<QQuickItem> account = window.view.activeFocusItem();
        QCOMPARE(account->objectName(), u"navAccount"_s);
        QTest::keyClick(&window.view, Qt::Key_Return);
        QCOMPARE(world.navigation().tab(), Tab::Account);
        QVERIFY(account);
        QCOMPARE(window.view.activeFocusItem(), account.data());
    }

    void signedInWithTwoMacs()
    {
        if (!m_keyring)
            QSKIP("no keyring daemon");
        SecretServiceStore store;
        WindowWorld world({}, &store);
        Window window(world);
        QVERIFY(window.ready());
        QVERIFY(window.click(u"navAccount"_s));
        QVERIFY(window.settle());
        QVERIFY(window.click(u"startSignIn"_s));
        QVERIFY(QTest::qWaitFor([&] { return world.account->flow().kind() == AccountFlow::SigningIn; }, 10'000));
        // The first poll finds the code confirmed; the account's details follow.
        world.clock.advance(std::chrono::seconds(6));
        QVERIFY(
            QTest::qWaitFor([&] { return world.account->macs().size() == 2 && !world.account->checking(); }, 10'000));
        // The account's card, with both Macs, takes the place of the sign-in's.
        QTRY_VERIFY(window.find(u"macsCard"_s) && !window.find(u"signInCard"_s)
            && itemsNamed(window.find(u"macsCard"_s), u"mac-mac-2"_s).size() == 1);

        QQuickItem *macs = window.find(u"macsCard"_s);
        QVERIFY(macs);
        QQuickItem *thisMac = itemsNamed(macs, u"mac-mac-1"_s).value(0);
        QQuickItem *otherMac = itemsNamed(macs, u"mac-mac-2"_s).value(0);
        QVERIFY(thisMac && otherMac);
        QCOMPARE(itemsNamed(thisMac, u"lastSeen"_s).value(0)->property("text").toString(), u"This computer"_s);
        QCOMPARE(itemsNamed(otherMac, u"lastSeen"_s).value(0)->property("text").toString(), u"Not seen yet"_s);
        QVERIFY(itemsNamed(thisMac, u"remove"_s).isEmpty());
        QQuickItem *remove = itemsNamed(otherMac, u"remove"_s).value(0);
        QVERIFY(remove);
        QCOMPARE(remove->property("text").toString(), u"Remove on 127.0.0.1"_s);
        world.opened.clear();
        QVERIFY(window.press(u"remove"_s));
        QCOMPARE(world.opened, QList<QUrl> { QUrl(world.server.base().toString() + u"/account"_s) });
        QVERIFY(!window.find(u"signInCard"_s));

        // "Check again" twice while the first check is out: one account request.
        const int before = world.accountRequests();
        world.holdAccount = true;
        QVERIFY(window.click(u"accountCheck"_s));
        QVERIFY(QTest::qWaitFor([&] { return world.accountRequests() == before + 1; }, 10'000));
        QCOMPARE(window.find(u"accountCheck"_s)->property("text").toString(), u"Checking…"_s);
        QVERIFY(window.click(u"accountCheck"_s));
        world.holdAccount = false;
        world.releaseHeld();
        QVERIFY(QTest::qWaitFor([&] { return !world.account->checking(); }, 10'000));
        QCOMPARE(world.accountRequests(), before + 1);
        QCOMPARE(window.find(u"accountCheck"_s)->property("text").toString(), u"Check again"_s);
    }

    void codeCardOpensTheRawCode()
    {
        WindowWorld world;
        Window window(world);
        QVERIFY(window.ready());
        QVERIFY(window.press(u"navAccount"_s));
        QCOMPARE(world.navigation().tab(), Tab::Account);
        QVERIFY(window.settle());
        QVERIFY(window.click(u"startSignIn"_s));
        QVERIFY(QTest::qWaitFor([&] { return world.account->flow().kind() == AccountFlow::SigningIn; }, 10'000));
        QVERIFY(QTest::qWaitFor([&] { return window.find(u"code"_s) != nullptr; }, 5000));
        QCOMPARE(window.find(u"code"_s)->property("text").toString(), u"WDJB MJHT"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(window.find(u"code"_s))->text(QAccessible::Name),
            u"Code W D J B, M J H T"_s);
        // Said once shown, the code letter by letter: a notification on the bus.
        const auto said = [&] {
            QStringList texts;
            for (QQuickItem *item : visibleNamed(window.view.rootObject(), u"announcement"_s)) {
                QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(item);
                if (notification && notification->role() == QAccessible::Notification)
                    texts.append(notification->text(QAccessible::Name));
            }
            return texts;
        };
        // In the card's own words: its sentence, then the code.
        QString sentence;
        for (QQuickItem *text : visibleNamed(window.find(u"codeCard"_s), u"body"_s))
            sentence = text->property("text").toString();
        QVERIFY2(sentence.startsWith(u"Sign in on 127.0.0.1"_s), qPrintable(sentence));
        QTRY_COMPARE(said(), QStringList { sentence + u" W D J B, M J H T"_s });
        world.opened.clear();
        QVERIFY(window.click(u"openDevice"_s));
        QCOMPARE(world.opened, QList<QUrl> { QUrl(world.server.base().toString() + u"/device?code=WDJB-MJHT"_s) });
        QVERIFY(window.press(u"cancelFlow"_s));
        QCOMPARE(world.account->flow().kind(), AccountFlow::Idle);
    }

    // A link can come at any moment, even before the window has its size: one waits here before
    // the content exists, so the start moves to the Account page and starts the sign-in while
    // the window is still unshown, and the window's first resize comes after that.
    void signInLinkBeforeTheFirstFrame()
    {
        WindowWorld world;
        world.links.receive({ QUrl(u"tavuri-portal://signin"_s) });
        QQmlEngine engine;
        Ui::prepareWindowEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tavuri.Window\n"
                          "Window { id: w; required property ContentController controller; width: 900; height: 620\n"
                          "    ContentView { anchors.fill: parent; controller: w.controller } }",
            QUrl(u"linkfirst.qml"_s));
        world.controller->setSkipBoot(true);
        const std::unique_ptr<QObject> made(component.createWithInitialProperties(
            { { u"controller"_s, QVariant::fromValue(world.controller.get()) } }));
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QCOMPARE(world.navigation().tab(), Tab::Account);
        // The event loop runs (the items the switch replaced are deleted) before the window shows.
        QVERIFY(QTest::qWaitFor([&] { return pageSettled(window->contentItem()); }, 5000));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return world.account->flow().kind() == AccountFlow::SigningIn; }, 10'000));
        QVERIFY(QTest::qWaitFor([&] { return !itemsNamed(window->contentItem(), u"code"_s).isEmpty(); }, 5000));

        // Every row of the sidebar has a place of its own.
        QQuickItem *root = window->contentItem();
        for (const QString &group : { u"navigation"_s, u"setupLines"_s }) {
            QQuickItem *rows = itemsNamed(root, group).value(0);
            QVERIFY2(rows, qPrintable(group));
            QList<qreal> tops;
            for (QQuickItem *row : rows->childItems()) {
                if (row->height() > 0)
                    tops.append(row->mapToScene(QPointF()).y());
            }
            QCOMPARE(QSet<qreal>(tops.begin(), tops.end()).size(), group == u"navigation" ? 4 : 3);
        }
    }

private:
    std::unique_ptr<KeyringSession> m_keyring;
};

QTEST_MAIN(TestContentView)
#include "test_contentview.moc"
