// A screen reader presses a control through its accessibility interface: the press must do what
// a click does, exactly once, and nothing while the control is disabled.
#include "ui/ui.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestPressActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pressDoesWhatAClickDoes_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        const QList<std::pair<const char *, QByteArray>> controls = {
            { "NavItem",
                "NavItem { objectName: 'control'; enabled: ENABLED; text: 'Products'; symbol: 'square.grid.2x2'; "
                "onClicked: root.clicks++ }" },
            { "PrimaryButton",
                "PrimaryButton { objectName: 'control'; enabled: ENABLED; text: 'Install'; onClicked: root.clicks++ "
                "}" },
            { "QuietButton",
                "QuietButton { objectName: 'control'; enabled: ENABLED; text: 'Check again'; onClicked: root.clicks++ "
                "}" },
            { "HoverCard",
                "HoverCard { objectName: 'control'; enabled: ENABLED; title: 'Cutter'; tappable: true; "
                "onTap: root.clicks++ }" },
        };
        for (const auto &[name, qml] : controls) {
            QTest::addRow("%s", name) << qml << true << 1;
            QTest::addRow("%s disabled", name) << qml << false << 0;
        }
    }

    void pressDoesWhatAClickDoes()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);

        QQuickView view;
        Ui::prepareEngine(*view.engine());
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Tavuri.Components\n"
                          "Item { id: root; width: 300; height: 200; property int clicks: 0\n"
                + control.replace("ENABLED", enabled ? "true" : "false") + "\n}",
            QUrl(u"press.qml"_s));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(component.url(), &component, root);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        auto *item = root->findChild<QQuickItem *>(u"control"_s);
        QVERIFY(item);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(root->property("clicks").toInt(), clicks);
    }
};

QTEST_MAIN(TestPressActions)
#include "test_press_actions.moc"
