#include "launcher/downloadname.h"

using namespace Qt::Literals::StringLiterals;

std::optional<QString> downloadName(const QUrl &url)
{
    const QString encoded = url.path(QUrl::FullyEncoded);
    const QString last = encoded.sliced(encoded.lastIndexOf(u'/') + 1);
    const QString name = QUrl::fromPercentEncoding(last.toUtf8());
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(u'\0')))
        return std::nullopt;
    return name;
}
