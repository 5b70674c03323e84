#pragma once

#include <QImage>
#include <QString>

// The application's resource folder, "Contents/Resources" of the bundle that holds the running
// executable. Programs that run outside a bundle (tests, the gallery, benchmarks) use the build's
// bundle instead.
namespace BundleResources {

[[nodiscard]] QString dir();
// Points dir() at another folder (an empty string restores the default). Lets a test or tool run
// against a folder without artwork.
void setDir(const QString &folder);

// A picture of the resource folder looked up by name ("tavuri-wordmark-white" reads
// "<dir>/tavuri-wordmark-white.png"). Decoded once per folder and name; a null image when missing.
[[nodiscard]] QImage picture(const QString &name);

} // namespace BundleResources
