// The "Open at login" row as QML, clicked and keyed, over autostart folders of its own.
#include "platform/autostart.h"

#include "support/quick/quicktestsetup.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// What the QML tests look at and change behind the row's back.
class AutostartFixture : public QObject
{
    Q_OBJECT
public:
    explicit AutostartFixture(QObject *parent = nullptr) : QObject(parent)
    {
        qputenv("XDG_CONFIG_DIRS", (m_env.root() + u"/etc"_s).toUtf8());
        qunsetenv("APPIMAGE");
    }

    Q_INVOKABLE [[nodiscard]] bool entryExists() const { return QFileInfo::exists(Autostart::userFile()); }
    Q_INVOKABLE [[nodiscard]] bool enabled() const { return Autostart::isEnabled(); }
    // Whether the program runs as an AppImage, read by LoginItems made afterwards.
    Q_INVOKABLE void setAppImage(bool on) const
    {
        if (on)
            qputenv("APPIMAGE", "/home/ann/Tavuri-Portal.AppImage");
        else
            qunsetenv("APPIMAGE");
    }
    // Empties the user's configuration folder.
    Q_INVOKABLE void reset() const
    {
        QDir(m_env.home() + u"/.config"_s).removeRecursively();
        QDir().mkpath(m_env.home() + u"/.config"_s);
    }
    // Turns the setting on or off the way another program would.
    Q_INVOKABLE [[nodiscard]] bool setElsewhere(bool on) const
    {
        return on ? Autostart::enable(u"/opt/elsewhere/tavuri-portal"_s) : Autostart::disable();
    }
    // A plain file where the autostart folder belongs, so nothing can be written there.
    Q_INVOKABLE [[nodiscard]] bool block() const
    {
        reset();
        QFile file(m_env.home() + u"/.config/autostart"_s);
        return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0;
    }

private:
    TestEnv m_env;
};

class Setup : public QuickTestSetup
{
public:
    Setup() : QuickTestSetup(u"autostart"_s, [](QQmlEngine *engine) { return new AutostartFixture(engine); }) { }
};

QUICK_TEST_MAIN_WITH_SETUP(loginitemrow, Setup)

#include "test_loginitemrow.moc"
