#pragma once

#include <QString>

#include <optional>

// The one version ordering of the system: dotted numbers compared as numbers, missing
// positions as 0, text after a piece's digits ignored. Returns -1, 0 or +1.
[[nodiscard]] int compareVersions(const QString &a, const QString &b);
// True exactly when compareVersions(a, than) is +1.
[[nodiscard]] bool isNewer(const QString &a, const QString &than);

// A byte count in the user's locale with decimal units ("12.3 MB"); absent for absent, 0 or negative.
[[nodiscard]] std::optional<QString> formatBytes(std::optional<qint64> count);
// A "yyyy-MM-dd" date in the user's locale's medium date style ("Jan 5, 2025");
// text that does not parse is returned unchanged; absent stays absent.
[[nodiscard]] std::optional<QString> shortDate(const std::optional<QString> &text);
