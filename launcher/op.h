#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// One operation in flight: what is done ("Installing", "Updating", "Removing", "Downloading"),
// the current step as a finished phrase ("Starting…") and the fraction done, 0 to 1.
struct Op
{
    Q_GADGET
    Q_PROPERTY(QString verb MEMBER verb)
    Q_PROPERTY(QString stage MEMBER stage)
    Q_PROPERTY(double progress MEMBER progress)

public:
    QString verb;
    QString stage;
    double progress = 0;

    friend bool operator==(const Op &, const Op &) = default;
};

// A product's state on this machine.
struct Row
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString name READ name)

public:
    enum class Kind {
        Installed,    // the installer agent lists the plug-in, at `version`
        Checking,     // the first refresh has not finished
        NotInstalled, // the agent does not list it
    };
    Q_ENUM(Kind)

    Kind kind = Kind::Checking;
    QString version; // the installed version text; empty unless Installed

    // "installed", "checking" or "notInstalled".
    [[nodiscard]] QString name() const;

    [[nodiscard]] static Row installed(QString version) { return { Kind::Installed, std::move(version) }; }
    [[nodiscard]] static Row checking() { return { Kind::Checking, {} }; }
    [[nodiscard]] static Row notInstalled() { return { Kind::NotInstalled, {} }; }

    friend bool operator==(const Row &, const Row &) = default;
};

// The four pages of the main window, in order.
namespace Tabs {
Q_NAMESPACE

enum class Tab {
    Updates,
    Products,
    Activity,
    Account,
};
Q_ENUM_NS(Tab)

// Every page, in order.
[[nodiscard]] QList<Tab> all();
// The page's title: "Updates", "Products", "Activity", "Account".
[[nodiscard]] QString text(Tab tab);

} // namespace Tabs

using Tab = Tabs::Tab;

Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Row)
