/*
 * Sends requests to the service and converts JSON replies to camelCase names. send() reduces each
 * outcome to an HTTP status with its body or to offline, and camelObject() then parses such a body
 * and renames its keys at every depth. The limits and the request count are plain globals without
 * a lock, so they need to be used from one thread.
 */
#include "account/plusapi.h"

#include "account/site.h"
#include "platform/network.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>

using namespace Qt::Literals::StringLiterals;

namespace PlusAPI {

namespace {

Limits g_limits;
int g_inFlight = 0;

// Lives in send()'s coroutine frame, so the count drops however the request ends. A copy would
// decrement without having incremented, hence no copying.
struct InFlight
{
    InFlight() { ++g_inFlight; }
    ~InFlight() { --g_inFlight; }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;
};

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
        for (const QJsonValue item : value.toArray())
            out.append(camelValue(item));
        return out;
    }
    return value;
}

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

    // Taken once, so request and transfer agree even if setLimits() runs during the wait.
    const Network::Limits limits { .stall = g_limits.stall, .total = g_limits.total };
    // The process's one session: no cookies, no cache, and redirects that stay on the service's
    // origin, so that the credential never goes elsewhere.
    QNetworkRequest request = Network::request(*url, limits);
    QByteArray body;
    if (json) {
        body = QJsonDocument(*json).toJson(QJsonDocument::Compact);
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    }
    if (bearer)
        request.setRawHeader("Authorization", "Bearer " + bearer->toUtf8());

    QNetworkAccessManager &session = Network::manager();
    // A post without json sends an empty body. A GET with json goes through sendCustomRequest(),
    // which can carry one.
    QNetworkReply *raw = nullptr;
    if (post)
        raw = session.post(request, body);
    else if (json)
        raw = session.sendCustomRequest(request, "GET", body);
    else
        raw = session.get(request);
    const Network::Transfer transfer(raw, limits);
    const InFlight counted;
    // Covers cancelling during the wait; abort() finishes the reply, which resumes the coroutine.
    QObject::connect(token.notifier(), &CancelNotifier::cancelled, raw, &QNetworkReply::abort);

    co_await raw;

    const std::optional<int> status = transfer.status();
    // Cancellation wins even over an answer that has arrived.
    if (token.isCancelled() || transfer.failure() != Network::Failure::None || !status)
        co_return Reply::offline();
    co_return Reply::http(*status, raw->readAll());
}

// Leading and trailing underscores are kept: in "_last_seen_at_" first is 1 and last is 13, the
// core "last_seen_at" becomes "lastSeenAt", and the result is "_lastSeenAt_". A name made up of
// underscores has an empty core and is returned unchanged.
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
    // Skipping empty parts turns "a__b" into "aB" and guarantees the character that first(1)
    // needs.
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
    // A top-level array is rejected like malformed JSON.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return camelValue(document.object()).toObject();
}

} // namespace PlusAPI
