#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// A strict, single-pass reader over JSON text (RFC 8259: no comments, no trailing commas, no
// control characters or invalid UTF-8 in strings, no lone surrogates, nesting up to 512 deep).
// The catalog decoder reads its few known keys through it straight into records, and skips
// everything else with full validation, so the document is parsed exactly once.
class JsonReader
{
public:
    enum class Kind { Object, Array, String, Number, Bool, Null, Invalid };

    explicit JsonReader(QByteArrayView text);

    // The kind of the value at the cursor (after whitespace); does not consume it.
    [[nodiscard]] Kind peek();

    // Object and array traversal: begin consumes the opening bracket, next* consumes a separator
    // or the closing bracket and says whether another member/element follows.
    [[nodiscard]] bool beginObject();
    [[nodiscard]] bool nextMember(QByteArrayView *key); // key bytes as written when escape-free
    [[nodiscard]] bool beginArray();
    [[nodiscard]] bool nextElement();

    // Each reads the value at the cursor when it has that kind; false (nothing consumed) otherwise.
    [[nodiscard]] bool readString(QString *out);
    [[nodiscard]] bool readBool(bool *out);
    [[nodiscard]] bool readNull();
    // A number read as a signed 64-bit integer when it has no fractional part and fits.
    // A number that does not is consumed and reported through `integral` false.
    [[nodiscard]] bool readNumber(qint64 *out, bool *integral);

    // Consumes any one value, validating it.
    [[nodiscard]] bool skipValue();

    // True when only whitespace follows and no error was met.
    [[nodiscard]] bool atEnd();
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    bool fail();
    void skipSpace();
    bool scanString(QByteArrayView *raw, bool *escaped);
    bool decodeString(QByteArrayView raw, bool escaped, QString *out);
    bool scanNumber(QByteArrayView *raw, bool *plainInteger);
    bool nextItem(char close);

    const char *m_pos;
    const char *m_end;
    int m_depth = 0;
    bool m_failed = false;
    bool m_opened = false; // a bracket was just opened: the next member or element is the first
    QString m_keyBuffer;
    QByteArray m_keyBytes;
};
