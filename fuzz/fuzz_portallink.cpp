// Links handed over by the browser, as text and as encoded bytes.
#include "account/portallink.h"
#include "fuzzsupport.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    for (const QUrl &url : { QUrl(QString::fromUtf8(input)), QUrl::fromEncoded(input) }) {
        if (PortalLink::fromUrl(url))
            Fuzz::require(url.scheme() == u"tavuri-portal"_s, "only our own scheme makes a link");
    }
    return 0;
}
