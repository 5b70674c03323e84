#include "catalog/versions.h"

#include <QList>

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>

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
