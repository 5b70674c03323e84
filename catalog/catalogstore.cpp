#include "catalog/catalogstore.h"

#include "catalog/catalog.h"
#include "catalog/logging.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QHashFunctions>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Refuses every cookie, so nothing is ever sent or kept between requests.
class NoCookies final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

constexpr auto kTimeout = 12s;

QString sentence(CatalogError::Kind kind)
{
    return siteText(
        kind == CatalogError::Offline ? u"Can't reach {site}."_s : u"The app list from {site} could not be read."_s);
}

void writeCache(const QByteArray &body)
{
    QSaveFile file(CatalogStore::cacheFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        qCInfo(lcCatalog) << "could not write the catalog cache:" << file.errorString();
}

CatalogLoad fallback(CatalogError::Kind cause)
{
    QFile file(CatalogStore::cacheFile());
    if (file.open(QIODevice::ReadOnly)) {
        try {
            return { CatalogStore::decode(file.readAll()), true };
        } catch (const CatalogError &) {
            // An unreadable cache is no cache: the live failure's cause is what counts.
        }
    }
    throw CatalogError(cause);
}

} // namespace

CatalogError::CatalogError(Kind kind) : Error(sentence(kind)), m_kind(kind) { }

size_t qHash(const CatalogError &error, size_t seed) noexcept
{
    return qHash(static_cast<int>(error.kind()), seed);
}

namespace CatalogStore {

QUrl defaultURL()
{
    QUrl url = Settings::current().siteBase;
    url.setPath(url.path() + u"/apps/catalog.json"_s);
    return url;
}

QUrl url()
{
    return defaultURL();
}

QString cacheFile()
{
    return Paths::cacheDir() + u"/catalog.json"_s;
}

QCoro::Task<CatalogLoad> load()
{
    QNetworkAccessManager network;
    network.setCookieJar(new NoCookies(&network));
    QNetworkRequest request(defaultURL());
    request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kTimeout).count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    std::unique_ptr<QNetworkReply> reply(network.get(request));
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        qCInfo(lcCatalog) << "catalog request failed:" << reply->errorString();
        co_return fallback(CatalogError::Offline);
    }
    if (status.toInt() != 200) {
        qCInfo(lcCatalog) << "catalog request answered" << status.toInt();
        co_return fallback(CatalogError::Bad);
    }
    const QByteArray body = reply->readAll();
    QList<CatalogApp> apps;
    try {
        apps = decode(body);
    } catch (const CatalogError &) {
        qCInfo(lcCatalog) << "catalog body did not decode";
        co_return fallback(CatalogError::Bad);
    }
    writeCache(body);
    co_return CatalogLoad { std::move(apps), false };
}

QList<CatalogApp> decode(const QByteArray &data)
{
    std::optional<Catalog> catalog = Catalog::decode(data);
    if (!catalog)
        throw CatalogError(CatalogError::Bad);
    QList<CatalogApp> apps;
    apps.reserve(catalog->apps.size());
    for (CatalogApp &app : catalog->apps) {
        if (app.isMac())
            apps.append(std::move(app));
    }
    return apps;
}

std::optional<QUrl> resolve(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QUrl reference(path, QUrl::StrictMode);
    if (!reference.isValid())
        return std::nullopt;
    const QUrl base = defaultURL();
    const QUrl resolved = base.resolved(reference);
    if (!resolved.isValid() || resolved.scheme() != base.scheme() || resolved.host() != base.host())
        return std::nullopt;
    return resolved;
}

} // namespace CatalogStore
