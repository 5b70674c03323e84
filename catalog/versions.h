#pragma once

#include <QString>

// The one version ordering of the system: dotted numbers compared as numbers, missing
// positions as 0, text after a piece's digits ignored. Returns -1, 0 or +1.
[[nodiscard]] int compareVersions(const QString &a, const QString &b);
// True exactly when compareVersions(a, than) is +1.
[[nodiscard]] bool isNewer(const QString &a, const QString &than);
