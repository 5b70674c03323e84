#include "engine/engine.h"
#include "engine/upia.h"
#include "pageworld.h"
#include "platform/gui/guidesktop.h"
#include "platform/settings.h"
#include "platform/workspace.h"
#include "support/demoroot.h"
#include "support/filemanager.h"
#include "support/wait.h"
#include "window/announcements.h"
#include "window/contentcontroller.h"
#include "window/window.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <signal.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString accessible(QQuickItem *item, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(which) : u"<no interface>"_s;
}

// What a screen reader does to press a control.
void press(QQuickItem *item)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QString text(QQuickItem *item)
{
    return item ? item->property("text").toString() : u"<missing>"_s;
}

// Nothing saved in the keychain: the account starts signed out, ready to sign in.
class NothingSaved final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Loaded::none(); }
    [[nodiscard]] bool save(const QByteArray &) override { return false; }
    void remove() override { }
};

// The whole window content over the models of a shop, as the application shows it (reduce
// motion: settled at once), with a link queue of its own.
struct WholeWindow
{
    WholeWindow()
    {
        controller.setSkipBoot(true);
        Ui::prepareWindowEngine(*view.engine());
        view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } });
        view.setSource(QUrl(u"qrc:/Tavuri/Window/ContentView.qml"_s));
        view.show();
    }

    [[nodiscard]] bool ready()
    {
        if (view.status() != QQuickView::Ready || !QTest::qWaitForWindowExposed(&view))
            return false;
        view.requestActivate();
        return QTest::qWaitForWindowActive(&view)
            && QTest::qWaitFor([this] { return launcher.loaded() && !launcher.refreshing(); }, 30000);
    }

    // The item of that name that shows, on the page that is not leaving.
    [[nodiscard]] QQuickItem *find(const QString &name, QQuickItem *inside = nullptr)
    {
        for (QQuickItem *item : visibleNamed(inside ? inside : view.contentItem(), name)) {
            if (item->isEnabled() || item->objectName().startsWith(u"card-"_s))
                return item;
        }
        return nullptr;
    }

    [[nodiscard]] QQuickItem *focused() const { return view.activeFocusItem(); }

    NothingSaved keychain;
    Launcher launcher;
    AccountModel account { keychain, SystemClock::instance() };
    PortalLinks links;
    ContentController controller { launcher, account, SystemClock::instance(), links };
    QQuickView view;
};

} // namespace

class TestPages : public ShopTest
{
    Q_OBJECT

    std::unique_ptr<Models> m_models;
    std::unique_ptr<PageView> m_page;

    // Loads a page over a refreshed launcher.
    void show(const QString &page, bool refresh = true)
    {
        m_models = std::make_unique<Models>();
        if (refresh)
            Test::waitFor(m_models->launcher.refresh());
        m_page = std::make_unique<PageView>(page, m_models->launcher, m_models->account, m_models->navigation);
        QVERIFY2(m_page->problem().isEmpty(), qPrintable(m_page->problem()));
    }

    // The item of that name that shows (a row that waits to be lent to another does not).
    QQuickItem *shown(const QString &name) { return visibleNamed(m_page->view().contentItem(), name).value(0); }
    QQuickItem *card(const QString &id) { return shown(u"card-"_s + id); }
    QQuickItem *in(const QString &id, const QString &name) { return m_page->find(card(id), name); }
    // Opens or closes a card by clicking its top-left corner, clear of its controls, and waits
    // until it has eased open or shut (the open part exists only while it shows).
    void tapCard(const QString &id)
    {
        const bool wasOpen = in(id, u"details"_s)->isVisible();
        m_page->click(card(id), QPointF(8, 8));
        QQuickItem *details = in(id, u"details"_s);
        if (wasOpen) {
            QTRY_VERIFY(!details->isVisible() && !in(id, u"detailsColumn"_s));
        } else {
            QTRY_VERIFY(in(id, u"detailsColumn"_s) && details->height() > 0
                && details->height() == in(id, u"detailsColumn"_s)->implicitHeight());
        }
    }

private Q_SLOTS:
    // Takes the place of ShopTest's: the page and the models go before the shop they use.
    void cleanup()
    {
        m_page.reset();
        m_models.reset();
        m_shop.reset();
    }

    void productCards()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        struct Case
        {
            const char *id;
            QString name;
            QString chip;
            QString action; // "" for no button
            bool enabled;
        };
        const Case cases[] = {
            { "cutter", u"Cutter"_s, u"Not installed"_s, u"Install"_s, true },
            { "quill", u"Quillmark"_s, u"1.2.0 installed, 1.3.0 ready"_s, u"Update"_s, true },
            { "ferro", u"Ferrowave"_s, u"Installed 1.0.0"_s, {}, false },
            { "lumi", u"Lumidesk"_s, u"Coming soon"_s, {}, false },
            { "zero", u"Zeroed"_s, u"Not installed"_s, u"Install"_s, false },
        };
        for (const Case &c : cases) {
            const QString id = QString::fromLatin1(c.id);
            QVERIFY2(card(id), c.id);
            QCOMPARE(text(in(id, u"chipText"_s)), c.chip);
            // No button at all where there is nothing to do.
            QQuickItem *action = in(id, u"action"_s);
            QCOMPARE(action != nullptr, !c.action.isEmpty());
            if (action) {
                QCOMPARE(text(action), c.action);
                QCOMPARE(action->isEnabled(), c.enabled);
                QCOMPARE(accessible(action, QAccessible::Name), c.action + u' ' + c.name);
                QCOMPARE(QAccessible::queryAccessibleInterface(action)->state().disabled, !c.enabled);
            }
            // Announced as a button named after the product.
            QCOMPARE(accessible(card(id), QAccessible::Name), c.name);
            QCOMPARE(QAccessible::queryAccessibleInterface(card(id))->role(), QAccessible::Button);
        }
        // The coming-soon chip is the outlined dot.
        QQuickItem *dot = in(u"lumi"_s, u"chipDot"_s);
        QVERIFY(dot->isVisible());
        QCOMPARE(dot->property("color").value<QColor>().alpha(), 0);

        // A disabled Install does nothing when clicked.
        m_page->click(in(u"zero"_s, u"action"_s));
        QVERIFY(!m_models->launcher.busy());
    }

    void openCards()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;
        const Navigation &navigation = m_models->navigation;

        tapCard(u"cutter"_s);
        QCOMPARE(navigation.selected()->id, u"cutter"_s);
        QTRY_VERIFY(in(u"cutter"_s, u"details"_s)->isVisible());
        QStringList facts;
        for (QQuickItem *fact : visibleNamed(card(u"cutter"_s), u"fact"_s))
            facts.append(accessible(fact, QAccessible::Name));
        QCOMPARE(facts.size(), 4);
        QCOMPARE(facts.at(0), u"Latest: 1.0.0"_s);
        QVERIFY(facts.at(1).startsWith(u"Released: "_s) && facts.at(1).contains(u"2025"_s));
        QVERIFY(facts.at(2).startsWith(u"Download: "_s));
        QCOMPARE(facts.at(3), u"Needs: Premiere Pro 25"_s);
        QVERIFY(!in(u"cutter"_s, u"remove"_s));

        // Opening another card closes the first.
        tapCard(u"lumi"_s);
        QCOMPARE(navigation.selected()->id, u"lumi"_s);
        QTRY_VERIFY(!in(u"cutter"_s, u"details"_s)->isVisible());
        QTRY_VERIFY(in(u"lumi"_s, u"details"_s)->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(card(u"lumi"_s))->state().expanded);
        QVERIFY(QAccessible::queryAccessibleInterface(card(u"cutter"_s))->state().collapsed);
        // Coming soon: only the facts it may show (not installed, so just what it needs).
        const QList<QQuickItem *> soonFacts = visibleNamed(card(u"lumi"_s), u"fact"_s);
        QCOMPARE(soonFacts.size(), 1);
        QCOMPARE(accessible(soonFacts.first(), QAccessible::Name), u"Needs: Premiere Pro 25"_s);

        // Tapping the open card closes it.
        tapCard(u"lumi"_s);
        QVERIFY(!navigation.selected());
        QTRY_VERIFY(!in(u"lumi"_s, u"details"_s)->isVisible());

        // So does a screen reader's press, and its press on Install installs.
        press(card(u"cutter"_s));
        QCOMPARE(navigation.selected()->id, u"cutter"_s);
        press(in(u"cutter"_s, u"action"_s));
        QVERIFY(launcher.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 60000);
        QCOMPARE(launcher.installed().value(u"Cutter"_s), u"1.0.0"_s);

        // The keyboard opens a card too.
        card(u"ferro"_s)->forceActiveFocus(Qt::TabFocusReason);
        m_page->key(Qt::Key_Space);
        QCOMPARE(navigation.selected()->id, u"ferro"_s);
        QTRY_VERIFY(in(u"ferro"_s, u"remove"_s)->isVisible());
        QCOMPARE(text(in(u"ferro"_s, u"openPremiere"_s)), u"Open Premiere Pro"_s);
        QVERIFY(in(u"ferro"_s, u"openPremiere"_s)->isEnabled());
    }

    void busyDisablesEveryAction()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;
        tapCard(u"ferro"_s);
        QTRY_VERIFY(in(u"ferro"_s, u"remove"_s));
        QVERIFY(in(u"ferro"_s, u"remove"_s)->isEnabled());

        bool sawProgress = false;
        QString progressName;
        QObject context;
        connect(&launcher, &Launcher::opsChanged, &context, [&] {
            QQuickItem *bar = in(u"cutter"_s, u"progress"_s);
            if (launcher.ops().contains(u"cutter"_s) && bar && bar->isVisible()) {
                sawProgress = true;
                progressName = accessible(bar, QAccessible::Name);
            }
        });
        m_page->click(in(u"cutter"_s, u"action"_s));
        QVERIFY(launcher.busy());
        // Every card's action and Remove is disabled.
        for (const QString &id : { u"cutter"_s, u"quill"_s, u"zero"_s })
            QVERIFY2(!in(id, u"action"_s)->isEnabled(), qPrintable(id));
        QVERIFY(in(u"ferro"_s, u"remove"_s) && !in(u"ferro"_s, u"remove"_s)->isEnabled());
        // A click on a disabled Update starts nothing else.
        m_page->click(in(u"quill"_s, u"action"_s));

        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 60000);
        QVERIFY(sawProgress);
        QVERIFY2(progressName.startsWith(u"Installing Cutter, "_s) && progressName.endsWith(u" percent"_s),
            qPrintable(progressName));
        QCOMPARE(launcher.rowFor(launcher.apps().at(1)), Row::installed(u"1.2.0"_s));
        QTRY_COMPARE(text(in(u"cutter"_s, u"feedbackText"_s)),
            u"Cutter 1.0.0 is installed. Open Premiere Pro, then Window > UXP Plugins > Cutter."_s);
        QCOMPARE(text(in(u"cutter"_s, u"chipText"_s)), u"Installed 1.0.0"_s);
        QVERIFY(in(u"quill"_s, u"action"_s)->isEnabled());
        // A click on a disabled button is a click on its card, which opens in place of
        // Ferrowave's: opened again, Ferrowave's Remove is enabled.
        for (const CatalogApp &entry : launcher.apps()) {
            if (entry.id == u"ferro"_s)
                m_models->navigation.setSelected(entry);
        }
        QTRY_VERIFY(in(u"ferro"_s, u"remove"_s));
        QVERIFY(in(u"ferro"_s, u"remove"_s)->isEnabled());
    }

    // The outcome of an operation is recorded a moment before the operation ends; in that
    // moment the card still shows the progress and the stage, not the outcome.
    void progressWinsOverTheOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addRow("error") << true;
        QTest::addRow("message") << false;
    }

    void progressWinsOverTheOutcome()
    {
        QFETCH(bool, fails);
        Shop &shop = *m_shop;
        const Shop::Package package = shop.package(u"Cutter"_s, u"1.0.0"_s);
        shop.publish({ Shop::plugin(u"cutter"_s, u"Cutter"_s, u"1.0.0"_s, package,
            fails ? std::optional(u"00"_s.repeated(32)) : std::nullopt) });
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;

        int seen = 0;
        bool progressShown = false;
        QString shownText;
        QString stage;
        QObject context;
        const auto look = [&] {
            if (!launcher.ops().contains(u"cutter"_s))
                return;
            ++seen;
            progressShown = in(u"cutter"_s, u"progress"_s) != nullptr;
            shownText = text(in(u"cutter"_s, u"feedbackText"_s));
            stage = launcher.ops().value(u"cutter"_s).stage;
        };
        connect(&launcher, fails ? &Launcher::errorsChanged : &Launcher::messagesChanged, &context, [&] {
            if (launcher.errors().contains(u"cutter"_s) || launcher.messages().contains(u"cutter"_s))
                look();
        });
        m_page->click(in(u"cutter"_s, u"action"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 60000);
        QCOMPARE(seen, 1);
        QVERIFY(progressShown);
        QCOMPARE(shownText, stage);

        // Once the operation has gone, the outcome shows in its place.
        const QString outcome = fails ? launcher.errors().value(u"cutter"_s) : launcher.messages().value(u"cutter"_s);
        QVERIFY(!outcome.isEmpty());
        QCOMPARE(text(in(u"cutter"_s, u"feedbackText"_s)), outcome);
        QVERIFY(!in(u"cutter"_s, u"progress"_s));
        if (fails)
            QVERIFY2(outcome.startsWith(u"The download did not match its checksum"_s), qPrintable(outcome));
    }

    // Without the installer agent nothing can be installed or updated, but a plug-in can still
    // be removed. A refresh notes the agent's absence at once and reads the (now empty) list of
    // installed plug-ins only later, so in between the cards show both.
    void noAgentDisablesInstallAndUpdate()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;
        tapCard(u"ferro"_s);
        QQuickItem *remove = in(u"ferro"_s, u"remove"_s);
        QTRY_VERIFY(remove && remove->isVisible());

        QVERIFY(QFile::remove(Upia::path()));
        auto refreshing = launcher.refresh();
        QVERIFY(!launcher.upiaFound());
        QCOMPARE(launcher.installed().value(u"Ferrowave"_s), u"1.0.0"_s);
        QCOMPARE(text(in(u"quill"_s, u"action"_s)), u"Update"_s);
        for (const QString &id : { u"cutter"_s, u"quill"_s }) {
            QQuickItem *action = in(id, u"action"_s);
            QVERIFY2(action->isVisible(), qPrintable(id));
            QVERIFY2(!action->isEnabled(), qPrintable(id));
        }
        QVERIFY(remove->isVisible());
        QVERIFY(remove->isEnabled());
        // Pressed as a screen reader presses, which runs no events: a click would let the
        // refresh finish first.
        press(remove);
        QObject *dialog = m_page->find(u"removeDialog"_s);
        QVERIFY(dialog->property("opened").toBool());
        press(in(u"quill"_s, u"action"_s));
        QVERIFY(!launcher.busy());
        m_page->key(Qt::Key_Escape);
        Test::waitFor(std::move(refreshing));
        QVERIFY(!launcher.installed().contains(u"Ferrowave"_s));
    }

    // Tab walks the page in reading order: each card, then its enabled controls, the open
    // card's buttons included; a disabled Install is passed over.
    void keyboardWalksThePage()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        tapCard(u"ferro"_s);
        QTRY_VERIFY(in(u"ferro"_s, u"remove"_s)->isVisible());
        const QList<QQuickItem *> expected { card(u"cutter"_s), in(u"cutter"_s, u"action"_s), card(u"quill"_s),
            in(u"quill"_s, u"action"_s), card(u"ferro"_s), in(u"ferro"_s, u"openPremiere"_s),
            in(u"ferro"_s, u"remove"_s), card(u"lumi"_s), card(u"zero"_s) };
        m_page->view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&m_page->view()));
        card(u"cutter"_s)->forceActiveFocus(Qt::TabFocusReason);
        QList<QQuickItem *> order { m_page->view().activeFocusItem() };
        while (order.size() < expected.size()) {
            m_page->key(Qt::Key_Tab);
            order.append(m_page->view().activeFocusItem());
        }
        QCOMPARE(order, expected);
    }

    void removeAsksFirst()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;
        tapCard(u"ferro"_s);
        QQuickItem *remove = in(u"ferro"_s, u"remove"_s);
        QTRY_VERIFY(remove && remove->isVisible());
        QObject *dialog = m_page->find(u"removeDialog"_s);
        // The sheet exists only while it asks.
        const auto inDialog = [&](const QString &name) {
            return m_page->find(dialog, name);
        };
        QVERIFY(!inDialog(u"question"_s));

        // From the keyboard: Space asks, Escape cancels and gives the focus back.
        remove->forceActiveFocus(Qt::TabFocusReason);
        m_page->key(Qt::Key_Space);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(card(u"ferro"_s)->property("confirmRemove").toBool());
        QCOMPARE(text(inDialog(u"question"_s)), u"Remove Ferrowave from Premiere Pro?"_s);
        QCOMPARE(text(inDialog(u"message"_s)), u"You can install it again from here at any time."_s);
        QCOMPARE(text(inDialog(u"confirmRemove"_s)), u"Remove Ferrowave"_s);
        QCOMPARE(text(inDialog(u"cancelRemove"_s)), u"Cancel"_s);
        QCOMPARE(accessible(inDialog(u"cancelRemove"_s), QAccessible::Name), u"Keep Ferrowave"_s);
        QVERIFY(inDialog(u"cancelRemove"_s)->hasActiveFocus());
        m_page->key(Qt::Key_Tab);
        QVERIFY(inDialog(u"confirmRemove"_s)->hasActiveFocus());
        m_page->key(Qt::Key_Tab);
        QVERIFY(inDialog(u"cancelRemove"_s)->hasActiveFocus());
        m_page->key(Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QVERIFY(!inDialog(u"question"_s));
        QVERIFY(remove->hasActiveFocus());
        QVERIFY(!launcher.busy());
        QCOMPARE(launcher.installed().value(u"Ferrowave"_s), u"1.0.0"_s);

        // "Cancel" removes nothing either; the destructive button removes.
        m_page->click(remove);
        QTRY_VERIFY(dialog->property("opened").toBool());
        m_page->click(inDialog(u"cancelRemove"_s));
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QVERIFY(!launcher.busy());
        m_page->click(remove);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The destructive button, pressed as a screen reader presses it.
        press(inDialog(u"confirmRemove"_s));
        QVERIFY(launcher.busy());
        QTRY_VERIFY(!dialog->property("opened").toBool());
        // The Remove button is disabled while the removal runs: the focus goes to the card.
        QVERIFY(card(u"ferro"_s)->hasActiveFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 60000);
        QVERIFY(!launcher.installed().contains(u"Ferrowave"_s));
        QCOMPARE(text(in(u"ferro"_s, u"feedbackText"_s)), u"Ferrowave is removed."_s);
        QCOMPARE(text(in(u"ferro"_s, u"chipText"_s)), u"Not installed"_s);
    }

    // The question stays while the catalog is checked again, and goes (without removing
    // anything) once its product is gone: dropped from the catalog, or no longer installed.
    void removalQuestionOutlivesARefresh_data()
    {
        QTest::addColumn<QString>("gone"); // "catalog" or "installed"
        QTest::addRow("dropped from the catalog") << u"catalog"_s;
        QTest::addRow("removed elsewhere") << u"installed"_s;
    }

    void removalQuestionOutlivesARefresh()
    {
        QFETCH(QString, gone);
        Shop &shop = *m_shop;
        const QJsonObject cutter
            = Shop::plugin(u"cutter"_s, u"Cutter"_s, u"1.0.0"_s, shop.package(u"Cutter"_s, u"1.0.0"_s, false));
        const QJsonObject ferro
            = Shop::plugin(u"ferro"_s, u"Ferrowave"_s, u"1.0.0"_s, shop.package(u"Ferrowave"_s, u"1.0.0"_s, false));
        shop.publish({ cutter, ferro });
        QVERIFY(shop.preinstall(u"Ferrowave"_s, u"1.0.0"_s));
        show(u"ProductsView"_s);
        Launcher &launcher = m_models->launcher;
        tapCard(u"ferro"_s);
        QTRY_VERIFY(in(u"ferro"_s, u"remove"_s));
        m_page->click(in(u"ferro"_s, u"remove"_s));
        QObject *dialog = m_page->find(u"removeDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *const question = m_page->find(dialog, u"question"_s);

        Test::waitFor(launcher.refresh());
        QVERIFY(dialog->property("opened").toBool());
        QCOMPARE(m_page->find(dialog, u"question"_s), question);
        QCOMPARE(text(question), u"Remove Ferrowave from Premiere Pro?"_s);

        if (gone == u"catalog"_s)
            shop.publish({ cutter });
        else
            Engine::remove(u"Ferrowave"_s);
        Test::waitFor(launcher.refresh());
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QVERIFY(!launcher.busy());
        QTRY_COMPARE(card(u"ferro"_s) == nullptr, gone == u"catalog"_s);
    }

    void premiereOpen()
    {
        stock(*m_shop);
        show(u"ProductsView"_s);
        tapCard(u"ferro"_s);
        QQuickItem *open = in(u"ferro"_s, u"openPremiere"_s);
        QTRY_VERIFY(open->isVisible());
        QCOMPARE(text(open), u"Open Premiere Pro"_s);

        const auto pid = Workspace::openApplication(DemoRoot::premiereBundle(m_shop->systemRoot()));
        QVERIFY(pid);
        auto stop = qScopeGuard([&] { ::kill(pid_t(*pid), SIGTERM); });
        QTRY_COMPARE_WITH_TIMEOUT(text(open), u"Premiere Pro is open"_s, 10000);
        QVERIFY(!open->isEnabled());
        stop.dismiss();
        ::kill(pid_t(*pid), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(text(open), u"Open Premiere Pro"_s, 10000);
        QVERIFY(open->isEnabled());
    }

    void updatesPage()
    {
        stock(*m_shop);
        show(u"UpdatesView"_s);
        Launcher &launcher = m_models->launcher;
        QCOMPARE(text(m_page->find(u"subtitle"_s)), u"1 update is ready."_s);
        QQuickItem *update = shown(u"update-quill"_s);
        QVERIFY(update);
        QCOMPARE(text(m_page->find(update, u"size"_s)).left(2), u"· "_s);
        QCOMPARE(accessible(m_page->find(update, u"versionLine"_s), QAccessible::Name), u"1.2.0 to 1.3.0"_s);
        QVERIFY(m_page->find(update, u"notes"_s));
        QVERIFY(!shown(u"summary"_s));
        QVERIFY(shown(u"current-ferro"_s));
        QVERIFY(shown(u"upToDateHeading"_s));
        QVERIFY(!shown(u"browseProducts"_s));
        QQuickItem *all = m_page->find(u"updateAll"_s);
        if (!all)
            QFAIL("no Update all");
        QVERIFY(all->isEnabled());

        // A click on the card shows the product open on the Products page.
        Navigation &navigation = m_models->navigation;
        m_page->click(update, QPointF(8, 8));
        QCOMPARE(navigation.tab(), Tab::Products);
        QCOMPARE(navigation.selected()->id, u"quill"_s);
        navigation.setTab(Tab::Updates);
        m_page->click(shown(u"current-ferro"_s), QPointF(8, 8));
        QCOMPARE(navigation.tab(), Tab::Products);
        QCOMPARE(navigation.selected()->id, u"ferro"_s);

        // Update all: the notes give way to the progress, and come back.
        m_page->click(all);
        QVERIFY(launcher.busy());
        QVERIFY(!all->isEnabled());
        QVERIFY(!m_page->find(update, u"notes"_s));
        QVERIFY(m_page->find(update, u"progress"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 60000);
        QTRY_COMPARE(text(m_page->find(u"subtitle"_s)), u"Everything is up to date."_s);
        QTRY_VERIFY(shown(u"summary"_s));
        QVERIFY(!shown(u"update-quill"_s));
        QVERIFY(shown(u"current-quill"_s));
        QVERIFY(!all->isEnabled());
    }

    void updatesBeforeLoadAndEmpty()
    {
        m_shop->publish({});
        show(u"UpdatesView"_s, false);
        QCOMPARE(text(m_page->find(u"subtitle"_s)), siteText(u"Checking {site}…"_s));
        QVERIFY(!m_page->find(u"updateAll"_s));
        QVERIFY(!shown(u"summary"_s));
        QVERIFY(!shown(u"nothingInstalled"_s) && !shown(u"upToDateHeading"_s));

        Test::waitFor(m_models->launcher.refresh());
        QCOMPARE(text(m_page->find(u"subtitle"_s)), u"Everything is up to date."_s);
        QTRY_VERIFY(shown(u"summary"_s));
        QVERIFY(text(shown(u"lastChecked"_s)).startsWith(u"Last checked at "_s));
        QQuickItem *browse = shown(u"browseProducts"_s);
        QVERIFY(browse);
        QVERIFY(!shown(u"upToDateHeading"_s));
        QQuickItem *all = m_page->find(u"updateAll"_s);
        QVERIFY(all && !all->isEnabled());
        m_page->click(browse);
        QCOMPARE(m_models->navigation.tab(), Tab::Products);
    }

    // In the real window content, an update card and an up-to-date row lead to the Products
    // page with their product open and in view; "Browse products" leads there with no card open.
    void updatesLeadToProducts_data()
    {
        QTest::addColumn<QString>("catalog"); // "stock", "one" (nothing installed) or "long"
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("opened"); // "" for no open card

        QTest::addRow("update card") << u"stock"_s << u"update-quill"_s << u"quill"_s;
        QTest::addRow("up-to-date row") << u"stock"_s << u"current-ferro"_s << u"ferro"_s;
        QTest::addRow("last of many") << u"long"_s << u"current-ferro"_s << u"ferro"_s;
        QTest::addRow("browse products") << u"one"_s << u"browseProducts"_s << QString();
    }

    void updatesLeadToProducts()
    {
        QFETCH(QString, catalog);
        QFETCH(QString, clicked);
        QFETCH(QString, opened);
        Shop &shop = *m_shop;
        QStringList ids;
        if (catalog == u"stock"_s) {
            stock(shop);
            ids = QStringList { u"cutter"_s, u"quill"_s, u"ferro"_s, u"lumi"_s, u"zero"_s };
        } else if (catalog == u"one"_s) {
            shop.publish({ Shop::plugin(u"cutter"_s, u"Cutter"_s, u"1.0.0"_s, shop.package(u"Cutter"_s, u"1.0.0"_s)) });
            ids = QStringList { u"cutter"_s };
        } else {
            // Six products still to come above the one installed, which is then far below the fold.
            QJsonArray apps;
            for (int i = 0; i < 6; ++i) {
                const QString id = QString(u"soon"_s + QString::number(i));
                apps.append(QJsonObject { { u"id"_s, id }, { u"name"_s, QString(u"Soon "_s + QString::number(i)) },
                    { u"version"_s, u"1.0.0"_s }, { u"soon"_s, true } });
                ids.append(id);
            }
            apps.append(
                Shop::plugin(u"ferro"_s, u"Ferrowave"_s, u"1.0.0"_s, shop.package(u"Ferrowave"_s, u"1.0.0"_s, false)));
            ids.append(u"ferro"_s);
            shop.publish(apps);
            QVERIFY(shop.preinstall(u"Ferrowave"_s, u"1.0.0"_s));
        }
        m_models = std::make_unique<Models>();
        Launcher &launcher = m_models->launcher;
        ContentController controller(launcher, m_models->account, SystemClock::instance());
        controller.setSkipBoot(true);
        QQuickView view;
        Ui::prepareWindowEngine(*view.engine());
        view.setInitialProperties({ { u"controller"_s, QVariant::fromValue(&controller) } });
        view.setSource(QUrl(u"qrc:/Tavuri/Window/ContentView.qml"_s));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTRY_VERIFY_WITH_TIMEOUT(launcher.loaded() && !launcher.busy(), 30000);
        const Navigation &navigation = *controller.navigation();
        QCOMPARE(navigation.tab(), Tab::Updates);

        const auto page = [&](const QString &name) -> QQuickItem * {
            for (QQuickItem *item : visibleNamed(view.rootObject(), name)) {
                if (item->isEnabled())
                    return item;
            }
            return nullptr;
        };
        QTRY_VERIFY(page(u"updatesPage"_s));
        QTRY_VERIFY(PageView::find(page(u"updatesPage"_s), clicked)
            && PageView::find(page(u"updatesPage"_s), clicked)->isVisible());
        QQuickItem *const target = PageView::find(page(u"updatesPage"_s), clicked);
        // Brought into view the way the keyboard brings it, then clicked clear of any control.
        target->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(QQuickTest::qWaitForPolish(&view));
        const QPointF at
            = clicked == u"browseProducts"_s ? QPointF(target->width() / 2, target->height() / 2) : QPointF(8, 8);
        const QPoint point = target->mapToScene(at).toPoint();
        QVERIFY(view.contentItem()->contains(point));
        QTest::mouseClick(&view, Qt::LeftButton, {}, point);

        QCOMPARE(navigation.tab(), Tab::Products);
        QTRY_VERIFY(page(u"productsPage"_s) && !page(u"updatesPage"_s));
        QQuickItem *products = page(u"productsPage"_s);
        // Of the cards made (those in view and about it), only the chosen one is open.
        QTRY_VERIFY(opened.isEmpty() || !visibleNamed(products, u"card-"_s + opened).isEmpty());
        for (const QString &id : ids) {
            for (QQuickItem *card : visibleNamed(products, u"card-"_s + id)) {
                QQuickItem *details = PageView::find(card, u"details"_s);
                QTRY_VERIFY2(details->isVisible() == (id == opened), qPrintable(id));
            }
        }
        // The open card is in view, all of it.
        if (!opened.isEmpty()) {
            QQuickItem *scroll = PageView::find(products, u"productsScroll"_s);
            QQuickItem *card = visibleNamed(products, u"card-"_s + opened).value(0);
            const auto shown = [&] {
                return card->mapRectToItem(scroll, QRectF(0, 0, card->width(), card->height()));
            };
            QTRY_VERIFY2(shown().top() >= 0 && shown().bottom() <= scroll->height(),
                qPrintable(u"%1 to %2 of %3"_s.arg(shown().top()).arg(shown().bottom()).arg(scroll->height())));
            // The keyboard's focus, which was on what was clicked, is on the open card now.
            QTRY_COMPARE(view.activeFocusItem(), card);
        }
    }

    void portalUpdateCard()
    {
        Shop &shop = *m_shop;
        const Shop::Package image = shop.file(u"Tavuri-Portal-999.dmg"_s, "not the real image");
        shop.publish(
            { QJsonObject { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
                { u"version"_s, u"999.0"_s }, { u"download"_s, image.path }, { u"sha256"_s, u"00"_s.repeated(32) } } });
        show(u"UpdatesView"_s);
        QQuickItem *card = shown(u"selfUpdate"_s);
        QVERIFY(card && card->isVisible());
        // A Linux desktop cannot open the portal's disk image: nothing asks the user to drag it.
        QCOMPARE(text(m_page->find(card, u"selfStatus"_s)), u"Saves the new version in Downloads."_s);
        QCOMPARE(text(m_page->find(u"subtitle"_s)), u"1 update is ready."_s);
        QVERIFY(!shown(u"summary"_s));

        QQuickItem *download = m_page->find(card, u"download"_s);
        m_page->click(download);
        QVERIFY(m_models->launcher.busy());
        QVERIFY(m_page->find(card, u"selfProgress"_s)->isVisible());
        const QString progressName = accessible(m_page->find(card, u"selfProgress"_s), QAccessible::Name);
        QVERIFY2(progressName.startsWith(u"Downloading Tavuri Portal, "_s) && progressName.endsWith(u" percent"_s),
            qPrintable(progressName));
        QVERIFY(!m_page->find(card, u"selfStatus"_s)->isVisible());
        QVERIFY(!download->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!m_models->launcher.busy(), 30000);
        QCOMPARE(text(m_page->find(card, u"selfStatus"_s)),
            u"The download did not match its checksum. Try again in a moment."_s);
        QVERIFY(download->isEnabled());
    }

    // A verified image is saved, named on the card and shown in the desktop's file manager.
    void portalDownloadShown()
    {
        GuiDesktop desktop; // as the application has
        const FileManagerStandIn fileManager;
        if (!fileManager.isRegistered())
            QSKIP("needs a session bus (scripts/test runs the tests on one of their own)");
        Shop &shop = *m_shop;
        const Shop::Package image = shop.file(u"Tavuri-Portal-999.dmg"_s, "the real image");
        shop.publish(
            { QJsonObject { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
                { u"version"_s, u"999.0"_s }, { u"download"_s, image.path }, { u"sha256"_s, image.sha256 } } });
        show(u"UpdatesView"_s);
        QQuickItem *card = shown(u"selfUpdate"_s);
        m_page->click(m_page->find(card, u"download"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!m_models->launcher.busy(), 30000);
        QCOMPARE(text(m_page->find(card, u"selfStatus"_s)), u"Saved in Downloads as Tavuri-Portal-999.dmg."_s);
        const QString saved = shop.downloads() + u"/Tavuri-Portal-999.dmg"_s;
        QVERIFY(QFileInfo::exists(saved));
        QTRY_COMPARE(fileManager.shown(), QStringList { QUrl::fromLocalFile(saved).toString(QUrl::FullyEncoded) });
    }

    // When the control with the keyboard focus goes away, the focus goes to the nearest
    // sensible control, never to nothing: the card, after its Install or Update; the updated
    // product's row after "Update all"; the code card's first button after "Sign in", and
    // after a link that brings the Account page forward with a sign-in.
    void focusStaysInTheWindow_data()
    {
        QTest::addColumn<QString>("page");    // "products", "updates", "account"
        QTest::addColumn<QString>("control"); // object name of the control pressed, "" for a link
        QTest::addColumn<QString>("within");  // the card it is on
        QTest::addColumn<QString>("focus");   // object name of what has the focus at the end
        QTest::addRow("Install") << u"products"_s << u"action"_s << u"card-cutter"_s << u"card-cutter"_s;
        QTest::addRow("Update") << u"products"_s << u"action"_s << u"card-quill"_s << u"card-quill"_s;
        QTest::addRow("Update all") << u"updates"_s << u"updateAll"_s << QString() << u"current-quill"_s;
        QTest::addRow("Sign in") << u"account"_s << u"startSignIn"_s << QString() << u"openDevice"_s;
        QTest::addRow("sign-in link") << u"products"_s << QString() << u"card-cutter"_s << u"openDevice"_s;
    }

    void focusStaysInTheWindow()
    {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, within);
        QFETCH(QString, focus);
        stock(*m_shop);
        WholeWindow window;
        QVERIFY(window.ready());
        window.controller.navigation()->setTab(page == u"products"_s ? Tab::Products
                : page == u"updates"_s                               ? Tab::Updates
                                                                     : Tab::Account);
        if (!within.isEmpty())
            QTRY_VERIFY(window.find(within));
        QQuickItem *card = within.isEmpty() ? nullptr : window.find(within);
        if (!control.isEmpty())
            QTRY_VERIFY(window.find(control, card));
        QQuickItem *start = control.isEmpty() ? nullptr : window.find(control, card);
        QQuickItem *first = start ? start : card;
        if (!first)
            QFAIL("nothing to start from");
        // Reached from the keyboard, pressed from the keyboard.
        first->forceActiveFocus(Qt::TabFocusReason);
        if (start)
            QTest::keyClick(&window.view, Qt::Key_Space);
        else
            window.links.receive({ QUrl(u"tavuri-portal://signin"_s) });

        const auto settled = [&] {
            return !window.launcher.busy() && window.account.flow().kind() != AccountFlow::Starting;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled() && window.find(focus), 60000);
        QTRY_COMPARE(window.focused(), window.find(focus));
        QVERIFY(window.focused()->activeFocusOnTab());
        // A moment later it is still there: nothing else took it or dropped it.
        QTest::qWait(300);
        QCOMPARE(window.focused(), window.find(focus));
    }

    // A long catalog: only the cards in view exist, the list says how many there are, and the
    // keyboard reaches every card in order, each brought into view.
    void longListReachedByKeyboard()
    {
        constexpr int kProducts = 120;
        QJsonArray apps;
        for (int i = 0; i < kProducts; ++i) {
            const QString n = QString::number(i);
            apps.append(QJsonObject { { u"id"_s, QString(u"p"_s + n) }, { u"name"_s, QString(u"Product "_s + n) },
                { u"tagline"_s, QString(u"Tagline "_s + n) }, { u"version"_s, u"1.0.0"_s }, { u"soon"_s, true } });
        }
        m_shop->publish(apps);
        m_models = std::make_unique<Models>();
        Test::waitFor(m_models->launcher.refresh());
        m_page = std::make_unique<PageView>(
            u"ProductsView"_s, m_models->launcher, m_models->account, m_models->navigation, QSize(700, 600));
        QVERIFY2(m_page->problem().isEmpty(), qPrintable(m_page->problem()));
        m_page->view().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&m_page->view()));

        QQuickItem *list = m_page->find(u"productsScroll"_s);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Name), u"Products"_s);
        QCOMPARE(face->text(QAccessible::Description), u"120 products"_s);
        const auto made = [&] {
            int cards = 0;
            for (int i = 0; i < kProducts; ++i)
                cards += card(u"p"_s + QString::number(i)) ? 1 : 0;
            return cards;
        };
        QVERIFY2(made() < 15, qPrintable(QString::number(made())));

        const auto inView = [&](QQuickItem *item) {
            const QRectF shown = item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
            return shown.top() >= 0 && shown.bottom() <= list->height();
        };
        const auto focusedCard = [&]() -> QString {
            QQuickItem *item = m_page->view().activeFocusItem();
            return item ? item->objectName() : QString();
        };
        card(u"p0"_s)->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 1; i < kProducts; ++i) {
            m_page->key(Qt::Key_Tab);
            QCOMPARE(focusedCard(), u"card-p"_s + QString::number(i));
            QVERIFY2(inView(m_page->view().activeFocusItem()), qPrintable(focusedCard()));
        }
        QVERIFY(made() < 15);
        // And back, and by the arrows, a page at a time, and to either end.
        m_page->key(Qt::Key_Backtab);
        QCOMPARE(focusedCard(), u"card-p118"_s);
        m_page->key(Qt::Key_Up);
        QCOMPARE(focusedCard(), u"card-p117"_s);
        m_page->key(Qt::Key_Home);
        QCOMPARE(focusedCard(), u"card-p0"_s);
        m_page->key(Qt::Key_Down);
        QCOMPARE(focusedCard(), u"card-p1"_s);
        m_page->key(Qt::Key_PageDown);
        const int paged = focusedCard().mid(6).toInt();
        QVERIFY2(paged >= 4 && paged <= 6, qPrintable(focusedCard()));
        QVERIFY(inView(m_page->view().activeFocusItem()));
        m_page->key(Qt::Key_End);
        QCOMPARE(focusedCard(), u"card-p119"_s);
        QVERIFY(inView(m_page->view().activeFocusItem()));
    }

    // Each outcome is said once, in the words the window shows.
    void outcomesAreSaidOnce()
    {
        Shop &shop = *m_shop;
        const QJsonObject cutter
            = Shop::plugin(u"cutter"_s, u"Cutter"_s, u"1.0.0"_s, shop.package(u"Cutter"_s, u"1.0.0"_s, false));
        shop.publish({ cutter,
            Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.3.0"_s, shop.package(u"Quillmark"_s, u"1.3.0"_s, false)),
            Shop::plugin(u"ferro"_s, u"Ferrowave"_s, u"1.1.0"_s, shop.package(u"Ferrowave"_s, u"1.1.0"_s, false)) });
        QVERIFY(shop.preinstall(u"Quillmark"_s, u"1.2.0"_s) && shop.preinstall(u"Ferrowave"_s, u"1.0.0"_s));
        m_models = std::make_unique<Models>();
        Launcher &launcher = m_models->launcher;
        Test::waitFor(launcher.refresh());
        Announcements announcements;
        announcements.setLauncher(&launcher);
        announcements.setNavigation(&m_models->navigation);
        QSignalSpy said(&announcements, &Announcements::announce);
        const auto heard = [&] {
            QStringList all;
            for (const QList<QVariant> &call : std::as_const(said))
                all.append(call.first().toString());
            said.clear();
            return all;
        };
        const auto app = [&](const QString &id) {
            for (const CatalogApp &entry : launcher.apps()) {
                if (entry.id == id)
                    return entry;
            }
            return CatalogApp();
        };

        Test::waitFor(launcher.install(app(u"cutter"_s)));
        QTest::qWait(50);
        QCOMPARE(heard(), QStringList { launcher.messages().value(u"cutter"_s) });
        QVERIFY(launcher.messages().value(u"cutter"_s).startsWith(u"Cutter 1.0.0 is installed."_s));
        // A refresh says nothing.
        Test::waitFor(launcher.refresh());
        QCOMPARE(heard(), QStringList());
        m_models->navigation.setTab(Tab::Products);
        QCOMPARE(heard(), QStringList { u"Products. Plugins for Adobe Premiere Pro."_s });

        // "Update all": each update's outcome, then what the Updates page says once it is over.
        Test::waitFor(launcher.updateAll());
        QTRY_COMPARE(said.size(), 3);
        QCOMPARE(heard(),
            (QStringList { launcher.messages().value(u"quill"_s), launcher.messages().value(u"ferro"_s),
                u"Everything is up to date."_s }));
        QTest::qWait(50);
        QCOMPARE(heard(), QStringList());
    }
};

QTEST_MAIN(TestPages)

#include "test_pages.moc"
