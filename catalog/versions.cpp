#include "catalog/versions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A piece's number: its leading run of Unicode numbers read in base 10; 0 when that run is
// empty, holds anything but ASCII digits, or overflows.
qint64 pieceNumber(QStringView piece)
{
    qint64 value = 0;
    bool plainDigits = true;
    for (const char32_t c : piece.toUcs4()) {
        const int8_t type = u_charType(static_cast<UChar32>(c));
        if (type != U_DECIMAL_DIGIT_NUMBER && type != U_LETTER_NUMBER && type != U_OTHER_NUMBER)
            break;
        if (c < U'0' || c > U'9')
            plainDigits = false;
        if (!plainDigits)
            continue; // the run goes on, but it is worth 0
        const int digit = static_cast<int>(c - U'0');
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return plainDigits ? value : 0;
}

QList<qint64> parts(const QString &version)
{
    QList<qint64> numbers;
    for (const QStringView piece : QStringView(version).split(u'.', Qt::SkipEmptyParts))
        numbers.append(pieceNumber(piece));
    return numbers;
}

icu::Locale userLocale()
{
    return icu::Locale(QLocale().name().toUtf8().constData());
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = parts(a);
    const QList<qint64> right = parts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 x = left.value(i, 0);
        const qint64 y = right.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isNewer(const QString &a, const QString &than)
{
    return compareVersions(a, than) == 1;
}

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
    constexpr Step steps[] = { { 365 * 86'400, UDAT_REL_UNIT_YEAR }, { 30 * 86'400, UDAT_REL_UNIT_MONTH },
        { 7 * 86'400, UDAT_REL_UNIT_WEEK }, { 86'400, UDAT_REL_UNIT_DAY }, { 3'600, UDAT_REL_UNIT_HOUR },
        { 60, UDAT_REL_UNIT_MINUTE } };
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
    // The C locale has no words of its own; its users read English.
    const QLocale qtLocale;
    const QByteArray name = qtLocale.language() == QLocale::C ? QByteArray("en_US") : qtLocale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(
        icu::Locale(name.constData()), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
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
