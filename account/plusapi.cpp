#include "account/plusapi.h"

#include "account/site.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace PlusAPI {

namespace {

// Takes no cookies and offers none, so that nothing a reply sets is ever sent back.
class NoCookies final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// The one session of the process. It is only touched on the main thread, which makes the lazy
// creation a once-only one; it belongs to the application object and goes with it.
QPointer<QNetworkAccessManager> g_session;
Limits g_limits;
int g_inFlight = 0;

struct InFlight
{
    InFlight() { ++g_inFlight; }
    ~InFlight() { --g_inFlight; }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;
};

QNetworkAccessManager &session()
{
    if (!g_session) {
        g_session = new QNetworkAccessManager(QCoreApplication::instance());
        g_session->setCookieJar(new NoCookies(g_session));
        g_session->setCache(nullptr);
    }
    return *g_session;
}

// Failures below the HTTP layer: connection, proxy and protocol errors, time-outs and aborts.
// Content and server errors (4xx and 5xx) are answers.
bool isTransportError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}

QJsonValue camelValue(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(camelCase(it.key()), camelValue(it.value()));
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(camelValue(item));
        return out;
    }
    return value;
}

struct LaterDelete
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

int inFlight()
{
    return g_inFlight;
}

Limits limits()
{
    return g_limits;
}

void setLimits(Limits limits)
{
    g_limits = limits;
}

QCoro::Task<Reply> send(
    QString path, bool post, std::optional<QJsonObject> json, std::optional<QString> bearer, CancelToken token)
{
    const std::optional<QUrl> url = Site::url(path);
    if (!url || token.isCancelled())
        co_return Reply::offline();

    QNetworkRequest request(*url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A redirect elsewhere must not carry the credential along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(g_limits.stall.count()));

    QByteArray body;
    if (json) {
        body = QJsonDocument(*json).toJson(QJsonDocument::Compact);
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    }
    if (bearer)
        request.setRawHeader("Authorization", "Bearer " + bearer->toUtf8());

    QNetworkReply *raw = nullptr;
    if (post)
        raw = session().post(request, body);
    else if (json)
        raw = session().sendCustomRequest(request, "GET", body);
    else
        raw = session().get(request);
    const std::unique_ptr<QNetworkReply, LaterDelete> reply(raw);
    const InFlight counted;

    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, raw, &QNetworkReply::abort);
    overall.start(g_limits.total);
    QObject::connect(token.notifier(), &CancelNotifier::cancelled, raw, &QNetworkReply::abort);

    co_await raw;

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (token.isCancelled() || isTransportError(raw->error()) || !status.isValid())
        co_return Reply::offline();
    co_return Reply::http(status.toInt(), raw->readAll());
}

QString camelCase(const QString &name)
{
    qsizetype first = 0;
    while (first < name.size() && name.at(first) == u'_')
        ++first;
    qsizetype last = name.size();
    while (last > first && name.at(last - 1) == u'_')
        --last;
    const QStringView core = QStringView(name).sliced(first, last - first);
    if (!core.contains(u'_'))
        return name;
    QString out = name.first(first);
    bool firstWord = true;
    for (QStringView word : core.split(u'_', Qt::SkipEmptyParts)) {
        if (firstWord) {
            out += word;
            firstWord = false;
        } else {
            out += word.first(1).toString().toUpper() + word.sliced(1);
        }
    }
    return out + name.sliced(last);
}

std::optional<QJsonObject> camelObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return camelValue(document.object()).toObject();
}

} // namespace PlusAPI
