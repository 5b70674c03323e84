#pragma once

#include <QString>
#include <QStringList>

// What the stand-in agent needs from a UXP package's manifest.json.
struct Package
{
    QString id;
    QString name;
    QString version;
    QStringList hosts; // host codes, one per entry of the manifest's `host`
};

// The host applications the stand-in knows, by the manifest's host code.
struct HostApp
{
    QStringView code;    // "premierepro"
    QStringView title;   // as the agent's list names it: "Premiere Pro"
    QStringView version; // the version of that application the agent reports
};

inline constexpr HostApp kHostApps[] = {
    { u"premierepro", u"Premiere Pro", u"25.1.0" },
    { u"PS", u"Photoshop 2026 64", u"27.11.0" },
};

// Reads "manifest.json" from the root of the zip package at `path` with 7-Zip.
// Throws AgentFailure with the reason when the file is missing, is no zip, has no manifest or a
// manifest without an id, a name, a version or a known host.
[[nodiscard]] Package readPackage(const QString &path);
