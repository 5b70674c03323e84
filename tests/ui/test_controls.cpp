#include "ui/brandfonts.h"
#include "ui/ui.h"

#include <QQmlEngine>
#include <QtQuickTest>

// Loads the real module and the brand faces into the engine of every QML test file.
class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { registerBrandFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine) { Ui::prepareEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(controls, Setup)

#include "test_controls.moc"
