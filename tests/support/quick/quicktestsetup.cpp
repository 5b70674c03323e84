#include "tests/support/quick/quicktestsetup.h"

#include "ui/brandfonts.h"
#include "ui/ui.h"

#include <QQmlContext>
#include <QQmlEngine>

QuickTestSetup::QuickTestSetup(QString name, Fixture fixture) : m_name(std::move(name)), m_fixture(std::move(fixture))
{ }

void QuickTestSetup::applicationAvailable()
{
    registerBrandFonts();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    Ui::prepareEngine(*engine);
    if (m_fixture)
        engine->rootContext()->setContextProperty(m_name, m_fixture(engine));
}
