#include "catalog/formatting.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The user's locale for ICU. The C locale has no words of its own; its users read English.
icu::Locale userLocale()
{
    const QLocale locale;
    return icu::Locale(locale.language() == QLocale::C ? "en_US" : locale.name().toLatin1().constData());
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

std::optional<QString> formatBytes(std::optional<qint64> count)
{
    if (!count || *count <= 0)
        return std::nullopt;
    // Decimal multiples with the precision a file size is usually read at: whole bytes and
    // kilobytes, one decimal for megabytes, two from gigabytes up.
    struct Scale
    {
        double factor;
        icu::MeasureUnit unit;
        int fraction;
    };
    const Scale scales[] = {
        { 1e12, icu::MeasureUnit::getTerabyte(), 2 },
        { 1e9, icu::MeasureUnit::getGigabyte(), 2 },
        { 1e6, icu::MeasureUnit::getMegabyte(), 1 },
        { 1e3, icu::MeasureUnit::getKilobyte(), 0 },
        { 1, icu::MeasureUnit::getByte(), 0 },
    };
    const double bytes = static_cast<double>(*count);
    const Scale *scale = &scales[std::size(scales) - 1];
    for (const Scale &candidate : scales) {
        if (bytes >= candidate.factor) {
            scale = &candidate;
            break;
        }
    }
    using namespace icu::number;
    UErrorCode status = U_ZERO_ERROR;
    const bool plainBytes = scale->factor == 1;
    const icu::UnicodeString text = NumberFormatter::withLocale(userLocale())
                                        .unit(scale->unit)
                                        .unitWidth(plainBytes ? UNUM_UNIT_WIDTH_FULL_NAME : UNUM_UNIT_WIDTH_SHORT)
                                        .precision(Precision::maxFraction(scale->fraction))
                                        .formatDouble(bytes / scale->factor, status)
                                        .toString(status);
    if (U_FAILURE(status))
        return QLocale().formattedDataSize(*count, 1, QLocale::DataSizeSIFormat);
    return fromIcu(text);
}

std::optional<QString> shortDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QDate date = QDate::fromString(*text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return *text;
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, userLocale()));
    if (!format)
        return QLocale().toString(date, QLocale::ShortFormat);
    const QDateTime midnight = date.startOfDay();
    icu::UnicodeString out;
    format->format(static_cast<UDate>(midnight.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString relativeTime(qint64 secondsAgo, RelativeStyle style)
{
    struct Step
    {
        qint64 size;
        URelativeDateTimeUnit unit;
    };
    constexpr qint64 kDay = 86'400;
    constexpr Step steps[]
        = { { 365 * kDay, UDAT_REL_UNIT_YEAR }, { 30 * kDay, UDAT_REL_UNIT_MONTH }, { 7 * kDay, UDAT_REL_UNIT_WEEK },
              { 86'400, UDAT_REL_UNIT_DAY }, { 3'600, UDAT_REL_UNIT_HOUR }, { 60, UDAT_REL_UNIT_MINUTE } };
    const qint64 distance = secondsAgo < 0 ? -secondsAgo : secondsAgo;
    qint64 amount = distance;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step &step : steps) {
        if (distance >= step.size) {
            amount = distance / step.size;
            unit = step.unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(
        userLocale(), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    const double offset = secondsAgo < 0 ? static_cast<double>(amount) : -static_cast<double>(amount);
    icu::UnicodeString text;
    if (style == RelativeStyle::Named)
        formatter.format(offset, unit, text, status);
    else
        formatter.formatNumeric(offset, unit, text, status);
    if (U_FAILURE(status))
        return QString::number(amount);
    return fromIcu(text);
}
