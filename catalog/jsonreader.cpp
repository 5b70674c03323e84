#include "catalog/jsonreader.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxDepth = 512;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence starting at p (lead byte >= 0x80), or 0.
int utf8Length(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    int length;
    char32_t min;
    char32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, value = c & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

JsonReader::JsonReader(QByteArrayView text) : m_pos(text.data()), m_end(text.data() + text.size())
{
    // A UTF-8 byte-order mark is not part of the text.
    if (text.startsWith("\xEF\xBB\xBF"))
        m_pos += 3;
}

bool JsonReader::fail()
{
    m_failed = true;
    m_pos = m_end;
    return false;
}

void JsonReader::skipSpace()
{
    while (m_pos < m_end && isSpace(*m_pos))
        ++m_pos;
}

JsonReader::Kind JsonReader::peek()
{
    skipSpace();
    if (m_failed || m_pos == m_end)
        return Kind::Invalid;
    switch (*m_pos) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Bool;
    case 'n': return Kind::Null;
    default: return *m_pos == '-' || isDigit(*m_pos) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonReader::beginObject()
{
    if (peek() != Kind::Object || ++m_depth > kMaxDepth)
        return fail();
    ++m_pos;
    m_opened = true;
    return true;
}

bool JsonReader::nextItem(char close)
{
    skipSpace();
    if (m_pos == m_end)
        return fail();
    // Right after the opening bracket the container may close at once; after an item a comma
    // or the closing bracket must follow.
    const bool first = std::exchange(m_opened, false);
    if (*m_pos == close) {
        ++m_pos;
        --m_depth;
        return false;
    }
    if (!first) {
        if (*m_pos != ',')
            return fail();
        ++m_pos;
        skipSpace();
    }
    return m_pos != m_end || fail();
}

bool JsonReader::nextMember(QByteArrayView *key)
{
    if (!nextItem('}'))
        return false;
    QByteArrayView raw;
    bool escaped = false;
    if (*m_pos != '"' || !scanString(&raw, &escaped))
        return fail();
    if (escaped) {
        if (!decodeString(raw, true, &m_keyBuffer))
            return fail();
        m_keyBytes = m_keyBuffer.toUtf8();
        *key = m_keyBytes;
    } else {
        *key = raw;
    }
    skipSpace();
    if (m_pos == m_end || *m_pos != ':')
        return fail();
    ++m_pos;
    return peek() != Kind::Invalid || fail();
}

bool JsonReader::beginArray()
{
    if (peek() != Kind::Array || ++m_depth > kMaxDepth)
        return fail();
    ++m_pos;
    m_opened = true;
    return true;
}

bool JsonReader::nextElement()
{
    if (!nextItem(']'))
        return false;
    return peek() != Kind::Invalid || fail();
}

bool JsonReader::scanString(QByteArrayView *raw, bool *escaped)
{
    // m_pos is on the opening quote.
    const auto *p = reinterpret_cast<const unsigned char *>(m_pos + 1);
    const auto *end = reinterpret_cast<const unsigned char *>(m_end);
    const auto *start = p;
    *escaped = false;
    while (p < end) {
        const unsigned char c = *p;
        if (c == '"') {
            *raw = QByteArrayView(reinterpret_cast<const char *>(start), p - start);
            m_pos = reinterpret_cast<const char *>(p + 1);
            return true;
        }
        if (c < 0x20)
            return false;
        if (c == '\\') {
            *escaped = true;
            p += 2; // the escape is checked when the string is decoded
            continue;
        }
        if (c < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8Length(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return false;
}

bool JsonReader::decodeString(QByteArrayView raw, bool escaped, QString *out)
{
    if (!escaped) {
        *out = QString::fromUtf8(raw);
        return true;
    }
    out->clear();
    out->reserve(raw.size());
    const char *p = raw.data();
    const char *end = p + raw.size();
    while (p < end) {
        const char *run = p;
        while (p < end && *p != '\\')
            ++p;
        if (p > run)
            out->append(QString::fromUtf8(QByteArrayView(run, p - run)));
        if (p == end)
            break;
        if (end - p < 2)
            return false;
        const char e = p[1];
        p += 2;
        switch (e) {
        case '"': out->append(u'"'); break;
        case '\\': out->append(u'\\'); break;
        case '/': out->append(u'/'); break;
        case 'b': out->append(u'\b'); break;
        case 'f': out->append(u'\f'); break;
        case 'n': out->append(u'\n'); break;
        case 'r': out->append(u'\r'); break;
        case 't': out->append(u'\t'); break;
        case 'u': {
            auto hex4 = [&](char16_t *unit) {
                if (end - p < 4)
                    return false;
                int value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexValue(p[i]);
                    if (digit < 0)
                        return false;
                    value = value * 16 + digit;
                }
                p += 4;
                *unit = static_cast<char16_t>(value);
                return true;
            };
            char16_t high;
            if (!hex4(&high))
                return false;
            if (QChar::isLowSurrogate(high))
                return false;
            out->append(QChar(high));
            if (QChar::isHighSurrogate(high)) {
                char16_t low;
                if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                    return false;
                p += 2;
                if (!hex4(&low) || !QChar::isLowSurrogate(low))
                    return false;
                out->append(QChar(low));
            }
            break;
        }
        default: return false;
        }
    }
    return true;
}

bool JsonReader::readString(QString *out)
{
    if (peek() != Kind::String)
        return false;
    QByteArrayView raw;
    bool escaped = false;
    if (!scanString(&raw, &escaped) || !decodeString(raw, escaped, out))
        return fail();
    return true;
}

bool JsonReader::readBool(bool *out)
{
    if (peek() != Kind::Bool)
        return false;
    if (m_end - m_pos >= 4 && QByteArrayView(m_pos, 4) == "true") {
        m_pos += 4;
        *out = true;
        return true;
    }
    if (m_end - m_pos >= 5 && QByteArrayView(m_pos, 5) == "false") {
        m_pos += 5;
        *out = false;
        return true;
    }
    return fail();
}

bool JsonReader::readNull()
{
    if (peek() != Kind::Null)
        return false;
    if (m_end - m_pos >= 4 && QByteArrayView(m_pos, 4) == "null") {
        m_pos += 4;
        return true;
    }
    return fail();
}

bool JsonReader::scanNumber(QByteArrayView *raw, bool *plainInteger)
{
    const char *p = m_pos;
    const char *start = p;
    *plainInteger = true;
    if (p < m_end && *p == '-')
        ++p;
    if (p == m_end || !isDigit(*p))
        return false;
    if (*p == '0')
        ++p;
    else
        while (p < m_end && isDigit(*p))
            ++p;
    if (p < m_end && *p == '.') {
        *plainInteger = false;
        ++p;
        if (p == m_end || !isDigit(*p))
            return false;
        while (p < m_end && isDigit(*p))
            ++p;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        *plainInteger = false;
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p == m_end || !isDigit(*p))
            return false;
        while (p < m_end && isDigit(*p))
            ++p;
    }
    *raw = QByteArrayView(start, p - start);
    m_pos = p;
    return true;
}

bool JsonReader::readNumber(qint64 *out, bool *integral)
{
    if (peek() != Kind::Number)
        return false;
    QByteArrayView raw;
    bool plainInteger = false;
    if (!scanNumber(&raw, &plainInteger))
        return fail();
    const char *first = raw.data();
    const char *last = first + raw.size();
    if (plainInteger) {
        qint64 value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) {
            *out = value;
            *integral = true;
            return true;
        }
    }
    // A fraction, an exponent or an integer beyond 64 bits: integral only when the value is a
    // whole number inside the signed 64-bit range.
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    constexpr double limit = 9223372036854775808.0; // 2^63
    *integral = error == std::errc() && end == last && std::isfinite(value) && std::trunc(value) == value
        && value >= -limit && value < limit;
    *out = *integral ? static_cast<qint64>(value) : 0;
    return true;
}

bool JsonReader::skipValue()
{
    switch (peek()) {
    case Kind::Object: {
        if (!beginObject())
            return false;
        QByteArrayView key;
        while (nextMember(&key)) {
            if (!skipValue())
                return false;
        }
        return !m_failed;
    }
    case Kind::Array:
        if (!beginArray())
            return false;
        while (nextElement()) {
            if (!skipValue())
                return false;
        }
        return !m_failed;
    case Kind::String: {
        QByteArrayView raw;
        bool escaped = false;
        if (!scanString(&raw, &escaped))
            return fail();
        if (escaped && !decodeString(raw, true, &m_keyBuffer))
            return fail();
        return true;
    }
    case Kind::Number: {
        QByteArrayView raw;
        bool plainInteger = false;
        return scanNumber(&raw, &plainInteger) || fail();
    }
    case Kind::Bool: {
        bool value = false;
        return readBool(&value);
    }
    case Kind::Null: return readNull();
    case Kind::Invalid: break;
    }
    return fail();
}

bool JsonReader::atEnd()
{
    skipSpace();
    return !m_failed && m_pos == m_end;
}
