#pragma once

#include <QString>

#include <optional>

// Byte counts, dates and times written for display, in the user's locale.

// A byte count in the user's locale with decimal units ("12.3 MB"); absent for absent, 0 or negative.
[[nodiscard]] std::optional<QString> formatBytes(std::optional<qint64> count);
// A "yyyy-MM-dd" date in the user's locale's medium date style ("Jan 5, 2025");
// text that does not parse is returned unchanged; absent stays absent.
[[nodiscard]] std::optional<QString> shortDate(const std::optional<QString> &text);

// How the relative phrase of relativeTime names its amount: Named uses words such as "yesterday"
// and "now" where the language has them, Numeric always a number ("1 day ago").
enum class RelativeStyle { Named, Numeric };
// A time `secondsAgo` seconds before now (after it, when negative) as a phrase in the user's
// language with wide unit names ("3 hours ago", "in 2 days"), in the largest unit that fits.
[[nodiscard]] QString relativeTime(qint64 secondsAgo, RelativeStyle style);
