#include "platform/plist.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// Property lists are tiny; anything larger than this is not one we should hold in memory.
constexpr qint64 kMaxSize = 4 << 20;
// Dictionaries and arrays are read recursively: deeper nesting than any real list has is
// refused before it can exhaust the stack.
constexpr int kMaxDepth = 512;

class Reader
{
public:
    explicit Reader(const QByteArray &xml) : m_xml(xml) { }

    std::optional<QVariantMap> document()
    {
        if (!nextElement() || m_xml.name() != u"plist"_s)
            return std::nullopt;
        if (!nextElement() || m_xml.name() != u"dict"_s)
            return std::nullopt;
        std::optional<QVariant> top = value();
        if (!top)
            return std::nullopt;
        // Nothing but the closing </plist> may follow the one top-level value.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return std::nullopt;
        }
        if (m_xml.hasError())
            return std::nullopt;
        return top->toMap();
    }

private:
    // Advances to the next start element; false at the end of the element being read or on error.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isEndElement())
                return false;
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                return false;
        }
        return false;
    }

    // Reads the value whose start element is current, up to and including its end element.
    std::optional<QVariant> value()
    {
        const QStringView name = m_xml.name();
        if (name == u"dict" || name == u"array") {
            if (m_depth == kMaxDepth)
                return std::nullopt;
            ++m_depth;
            std::optional<QVariant> container = name == u"dict" ? dict() : array();
            --m_depth;
            return container;
        }
        if (name == u"true" || name == u"false") {
            const bool flag = name == u"true";
            m_xml.skipCurrentElement();
            return QVariant(flag);
        }
        if (name == u"string" || name == u"integer" || name == u"real" || name == u"date" || name == u"data") {
            const QString kind = name.toString();
            const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                return std::nullopt;
            return scalar(kind, text);
        }
        return std::nullopt;
    }

    static std::optional<QVariant> scalar(const QString &kind, const QString &text)
    {
        if (kind == u"string"_s)
            return QVariant(text);
        if (kind == u"integer"_s) {
            bool ok = false;
            const qint64 number = text.trimmed().toLongLong(&ok);
            return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
        }
        if (kind == u"real"_s) {
            bool ok = false;
            const double number = text.trimmed().toDouble(&ok);
            return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
        }
        if (kind == u"date"_s) {
            const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
        }
        QByteArray compact = text.toLatin1();
        compact.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\t', QByteArray());
        compact.replace('\r', QByteArray());
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(QVariant(*decoded)) : std::nullopt;
    }

    std::optional<QVariant> dict()
    {
        QVariantMap map;
        while (nextElement()) {
            if (m_xml.name() != u"key"_s)
                return std::nullopt;
            const QString key = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError() || !nextElement())
                return std::nullopt;
            std::optional<QVariant> item = value();
            if (!item)
                return std::nullopt;
            map.insert(key, *item);
        }
        if (m_xml.hasError() || !m_xml.isEndElement())
            return std::nullopt;
        return QVariant(map);
    }

    std::optional<QVariant> array()
    {
        QVariantList list;
        while (nextElement()) {
            std::optional<QVariant> item = value();
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        if (m_xml.hasError() || !m_xml.isEndElement())
            return std::nullopt;
        return QVariant(list);
    }

    QXmlStreamReader m_xml;
    int m_depth = 0; // dictionaries and arrays open around the current element
};

} // namespace

namespace Plist {

std::optional<QVariantMap> parse(const QByteArray &xml)
{
    return Reader(xml).document();
}

std::optional<QVariantMap> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSize)
        return std::nullopt;
    // Read by the size found, not by the limit: read() allocates all it is asked for.
    return parse(file.read(file.size()));
}

} // namespace Plist
