#pragma once

#include "platform/clock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

// The outcome of one request to the web service: an HTTP answer of any status, or none.
struct Reply
{
    enum Kind { Http, Offline };

    Kind kind = Offline;
    int status = 0;  // the HTTP status, when kind is Http
    QByteArray body; // the complete response body, possibly empty

    [[nodiscard]] static Reply http(int status, QByteArray body) { return { Http, status, std::move(body) }; }
    [[nodiscard]] static Reply offline() { return {}; }

    [[nodiscard]] bool isHttp() const { return kind == Http; }
    [[nodiscard]] bool is(int httpStatus) const { return kind == Http && status == httpStatus; }
};

// Every exchange of the account side with the web service.
namespace PlusAPI {

// How long an exchange may take: `stall` without any data, `total` from start to end. Either
// ends it as Offline. Tests shorten them.
struct Limits
{
    std::chrono::milliseconds stall { 15'000 };
    std::chrono::milliseconds total { 60'000 };
};
[[nodiscard]] Limits limits();
void setLimits(Limits limits);

// Sends a request to Site::base() + path (plain concatenation) under the program's network
// policy (platform/network.h: no cookies, no cache, redirects only within the service's origin)
// and suspends until the whole answer is in. POST when `post` is set, GET otherwise. A json
// object goes out as a compact body with "Content-Type: application/json"; without one there is
// neither body nor Content-Type. A bearer adds "Authorization: Bearer <bearer>". Any HTTP answer
// is Reply::http; no connection, a stall, the overall limit, a refused redirect, an invalid URL
// or `token` being cancelled give Reply::offline(). Never throws. Main thread only.
[[nodiscard]] QCoro::Task<Reply> send(QString path, bool post, std::optional<QJsonObject> json = std::nullopt,
    std::optional<QString> bearer = std::nullopt, CancelToken token = {});

// Requests sent and not yet answered, in this process.
[[nodiscard]] int inFlight();

// Member names as the service writes them (snake_case) turned into ours: split at the
// underscores between words, every word after the first starting in upper case ("device_id"
// becomes "deviceId"); leading and trailing underscores stay, a name without one is unchanged.
[[nodiscard]] QString camelCase(const QString &name);

// The JSON object in `body` with every member name, at every depth, passed through
// camelCase(); nothing when the body is not a JSON object.
[[nodiscard]] std::optional<QJsonObject> camelObject(const QByteArray &body);

// Decodes a record from a reply body or from the account state file. T provides
// `static std::optional<T> fromJson(const QJsonObject &)` reading camel-case names; a member
// already written in camel case decodes as well. Any failure gives nothing.
template<typename T> [[nodiscard]] std::optional<T> decode(const QByteArray &body)
{
    const std::optional<QJsonObject> object = camelObject(body);
    if (!object)
        return std::nullopt;
    return T::fromJson(*object);
}

} // namespace PlusAPI
