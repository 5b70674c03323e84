// A screen reader presses a control through its accessibility interface: the press must do what
// a click does, exactly once, and nothing while the control is disabled, which it is announced
// as; and the control lists each of its actions once, as a screen reader reads the list out.
#include "support/testenv.h"
#include "ui/ui.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows `qml`, a document that may use Tavuri.Components, in `view`; its root item, or null.
QQuickItem *show(QQuickView &view, const QByteArray &qml)
{
    Ui::prepareEngine(*view.engine());
    auto *component = new QQmlComponent(view.engine(), &view); // the view keeps using it
    component->setData("import QtQuick\nimport Tavuri.Components\n" + qml, QUrl(u"press.qml"_s));
    auto *root = qobject_cast<QQuickItem *>(component->create());
    if (!root) {
        qWarning() << component->errorString();
        return nullptr;
    }
    view.setContent(component->url(), component, root);
    view.show();
    return QTest::qWaitForWindowExposed(&view) ? root : nullptr;
}

} // namespace

class TestPressActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pressDoesWhatAClickDoes_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        struct Control
        {
            const char *name;
            QAccessible::Role role;
            QByteArray qml;
        };
        const QList<Control> controls = {
            { "NavItem", QAccessible::PageTab,
                "NavItem { objectName: 'control'; enabled: ENABLED; text: 'Products'; symbol: 'square.grid.2x2'; "
                "onClicked: root.clicks++ }" },
            { "PrimaryButton", QAccessible::Button,
                "PrimaryButton { objectName: 'control'; enabled: ENABLED; text: 'Install'; onClicked: root.clicks++ "
                "}" },
            { "QuietButton", QAccessible::Button,
                "QuietButton { objectName: 'control'; enabled: ENABLED; text: 'Check again'; onClicked: root.clicks++ "
                "}" },
            { "HoverCard", QAccessible::Button,
                "HoverCard { objectName: 'control'; enabled: ENABLED; title: 'Cutter'; tappable: true; "
                "onTap: root.clicks++ }" },
        };
        for (const Control &control : controls) {
            QTest::addRow("%s", control.name) << control.qml << control.role << true << 1;
            QTest::addRow("%s disabled", control.name) << control.qml << control.role << false << 0;
        }
    }

    void pressDoesWhatAClickDoes()
    {
        QFETCH(QByteArray, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);

        QQuickView view;
        QQuickItem *root = show(view,
            "Item { id: root; width: 300; height: 200; property int clicks: 0\n"
                + control.replace("ENABLED", enabled ? "true" : "false") + "\n}");
        QVERIFY(root);

        auto *item = root->findChild<QQuickItem *>(u"control"_s);
        QVERIFY(item);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->state().disabled, !enabled);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(root->property("clicks").toInt(), clicks);
    }

    // A card without a tap is no button: it offers nothing to press.
    void plainCardHasNoPress()
    {
        QQmlEngine engine;
        Ui::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Tavuri.Components\nHoverCard { title: 'all up to date' }", QUrl(u"card.qml"_s));
        const std::unique_ptr<QObject> card(component.create());
        QVERIFY2(card, qPrintable(component.errorString()));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card.get());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Pane);
        QVERIFY(!iface->actionInterface()
            || !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The launch-at-login check box: Toggle and Press are each listed once, and each flips it.
    void checkBoxListsEachActionOnce()
    {
        const TestEnv env; // the switch writes the autostart entry of this private home
        QQuickView view;
        QQuickItem *row = show(view, "LoginItemRow { width: 200 }");
        QVERIFY(row);
        auto *toggle = row->findChild<QQuickItem *>(u"toggle"_s);
        QVERIFY(toggle);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        QCOMPARE(names.count(QAccessibleActionInterface::toggleAction()), 1);
        QCOMPARE(names.count(QAccessibleActionInterface::pressAction()), 1);

        QVERIFY(!toggle->property("checked").toBool());
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(toggle->property("checked").toBool());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!toggle->property("checked").toBool());
    }
};

QTEST_MAIN(TestPressActions)
#include "test_press_actions.moc"
