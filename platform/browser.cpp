#include "platform/browser.h"

#include "platform/logging.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Browser {

bool open(const QUrl &url)
{
    if (!url.isValid() || (url.scheme() != u"https"_s && url.scheme() != u"http"_s))
        return false;
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty()) {
        qCWarning(lcPlatform) << "xdg-open was not found; cannot open a browser";
        return false;
    }
    // One argument, no shell: the address cannot become part of a command line.
    return QProcess::startDetached(opener, { url.toString(QUrl::FullyEncoded) });
}

} // namespace Browser
