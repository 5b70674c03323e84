#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QQmlEngine;

// The set-up object of a Qt Quick Test program (QUICK_TEST_MAIN_WITH_SETUP): the brand faces once
// the application exists, and every QML engine prepared as the window's, with the test's fixture,
// when it has one, as the context property `name`. A program names its fixture in a
// default-constructible class derived from this one:
//     class Setup : public QuickTestSetup
//     {
//     public:
//         Setup() : QuickTestSetup(u"fixture"_s, [](QQmlEngine *engine) { return new Fixture(engine); }) { }
//     };
//     QUICK_TEST_MAIN_WITH_SETUP(name, Setup)
class QuickTestSetup : public QObject
{
    Q_OBJECT
public:
    // Makes the fixture of one engine, owned by the engine.
    using Fixture = std::function<QObject *(QQmlEngine *engine)>;

    explicit QuickTestSetup(QString name = {}, Fixture fixture = {});

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QString m_name;
    Fixture m_fixture;
};
