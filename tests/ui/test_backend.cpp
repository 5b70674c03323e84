#include "ui/ui.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

// The back-end choice is process-wide, so each case runs in a process of its own (see CMakeLists).
class TestBackend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choice()
    {
        const bool chosen = Ui::chooseSceneGraphBackend();
        if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
            // An explicit choice of the user is never overridden.
            QVERIFY(!chosen);
            return;
        }
        if (!chosen)
            QSKIP("this machine has a hardware OpenGL renderer");
        // Without a hardware OpenGL renderer (none here: offscreen, or llvmpipe) windows render
        // with the software back-end.
        QQuickWindow window;
        window.resize(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.rendererInterface());
        QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }
};

QTEST_MAIN(TestBackend)
#include "test_backend.moc"
