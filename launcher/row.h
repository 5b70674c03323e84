#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <utility>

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

Q_DECLARE_METATYPE(Row)
