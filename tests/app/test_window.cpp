// The application's window, made as the program makes it and rendered on the offscreen platform:
// its size and look, and its own close and minimise controls as keyboard and screen-reader
// users reach them.
#include "account/accountmodel.h"
#include "app/portalwindow.h"
#include "launcher/launcher.h"
#include "support/testenv.h"
#include "support/virtualclock.h"
#include "window/contentcontroller.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// A keychain that is never reached: the window is made, its content never started.
class NoKeychain final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Loaded::denied(-1); }
    [[nodiscard]] bool save(const QByteArray &) override { return false; }
    void remove() override { }
};

struct Made
{
    TestEnv env;
    VirtualClock clock;
    NoKeychain keychain;
    Launcher launcher { clock };
    AccountModel account { keychain, clock };
    PortalLinks links;
    ContentController controller { launcher, account, clock, links };
    PortalWindow window { controller };

    // The window as the program opens it at launch, once it is on screen; null when it failed.
    QQuickWindow *open()
    {
        QString error;
        if (!window.load(&error)) {
            qWarning() << error;
            return nullptr;
        }
        window.showAtLaunch();
        return QTest::qWaitForWindowExposed(window.window()) ? window.window() : nullptr;
    }
};

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *control(QQuickWindow *window, const QString &name)
{
    return findItem(window->contentItem(), name);
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shape()
    {
        Made made;
        QQuickWindow *window = made.open();
        QVERIFY(window);

        QCOMPARE(window->size(), QSize(900, 620));
        QCOMPARE(window->minimumSize(), QSize(900, 620));
        QCOMPARE(window->maximumSize(), QSize(900, 620));
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->color(), QColor::fromRgbF(0.039f, 0.039f, 0.039f, 1));
        QCOMPARE(QRect(window->position(), window->size()).center(), window->screen()->availableGeometry().center());

        // The content fills the window; the controls sit in its top-right corner, above it.
        const QImage shot = window->grabWindow();
        QCOMPARE(shot.size(), QSize(900, 620));
        QQuickItem *close = control(window, u"close"_s);
        QVERIFY(close);
        const QPointF corner = close->mapToScene(QPointF(close->width(), 0));
        QVERIFY(corner.x() > 870 && corner.y() < 20);
    }

    // Dragging the window's background moves the window (the window system does the moving: the
    // handler only has to take the drag); a drag that starts on a control leaves the window alone.
    void dragFromTheBackground_data()
    {
        QTest::addColumn<QString>("from"); // empty: a bare spot of the background, along the top
        QTest::addColumn<bool>("moves");
        QTest::addRow("the background") << QString() << true;
        QTest::addRow("the close control") << u"close"_s << false;
    }

    void dragFromTheBackground()
    {
        QFETCH(QString, from);
        QFETCH(bool, moves);
        Made made;
        QQuickWindow *window = made.open();
        QVERIFY(window);
        QObject *drag = window->findChild<QObject *>(u"windowDrag"_s);
        QVERIFY(drag);
        QPoint start(450, 10); // the strip along the top, above the page's header
        if (!from.isEmpty()) {
            QQuickItem *item = control(window, from);
            QVERIFY(item);
            start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        }
        // The handler's activity goes on and off again within the drag.
        QSignalSpy taken(drag, SIGNAL(activeChanged()));
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(window, start + QPoint(step * 8, step * 4));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(48, 24));
        QCOMPARE(!taken.isEmpty(), moves);
        QVERIFY(window->isVisible());
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("how"); // "press": through the accessibility action; "key": Tab to it, then Return
        QTest::addRow("close, by a screen reader") << u"close"_s << u"Close"_s << u"press"_s;
        QTest::addRow("close, from the keyboard") << u"close"_s << u"Close"_s << u"key"_s;
        QTest::addRow("minimise, by a screen reader") << u"minimise"_s << u"Minimise"_s << u"press"_s;
        QTest::addRow("minimise, from the keyboard") << u"minimise"_s << u"Minimise"_s << u"key"_s;
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, how);
        Made made;
        QQuickWindow *window = made.open();
        QVERIFY(window);
        QQuickItem *button = control(window, name);
        QVERIFY(button);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QCOMPARE(accessible->role(), QAccessible::Button);

        if (how == u"press"_s) {
            QAccessibleActionInterface *actions = accessible->actionInterface();
            QVERIFY(actions);
            QCOMPARE(actions->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
            actions->doAction(QAccessibleActionInterface::pressAction());
        } else {
            for (int i = 0; i < 10 && !button->hasActiveFocus(); ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            QVERIFY2(button->hasActiveFocus(), "the control is not reachable with Tab");
            QTest::keyClick(window, Qt::Key_Return);
        }

        if (name == u"close"_s)
            QTRY_VERIFY(!window->isVisible());
        else
            QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
    }

    void bringForwardLeavesMinimised()
    {
        Made made;
        QQuickWindow *window = made.open();
        QVERIFY(window);
        window->showMinimized();
        QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
        made.window.bringForward();
        QVERIFY(!window->windowStates().testFlag(Qt::WindowMinimized));
        QVERIFY(window->isVisible());
    }

    // Clicking the close control ends the application's event loop: there is nothing to reopen
    // the window from.
    void closeQuits()
    {
        Made made;
        QQuickWindow *window = made.open();
        QVERIFY(window);
        QQuickItem *close = control(window, u"close"_s);
        QVERIFY(close);
        const QPoint centre = close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint();
        QTimer::singleShot(0, window, [window, centre] { QTest::mouseClick(window, Qt::LeftButton, {}, centre); });
        QTimer stayed; // ends the loop when the window did not
        stayed.setSingleShot(true);
        connect(&stayed, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stayed.start(10000);
        QCOMPARE(QGuiApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
