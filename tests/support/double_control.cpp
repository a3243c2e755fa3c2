/*
 * Sends a request to the running double and waits for the answer by turning the event loop, so a
 * caller gets it as a plain return value. The public calls all end in exchange(), which turns a
 * timeout, a vanished reply or an unreadable body into null JSON. Those returning bool count a
 * JSON object as success.
 */
#include "support/double_control.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "support/event_loop.h"

DoubleControl::DoubleControl(QString baseUrl) : _baseUrl(std::move(baseUrl)) {}

Json DoubleControl::exchange(const QByteArray& method, const QString& target,
                             const QByteArray& body, int timeoutMs) {
    QNetworkRequest request(QUrl(_baseUrl + target));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(timeoutMs);
    // The wait below also runs deferred deletions, so the pointer has to notice a reply that is
    // deleted meanwhile.
    QPointer<QNetworkReply> reply = _network.sendCustomRequest(request, method, body);
    const bool done =
        EventLoop::waitUntil([&reply] { return !reply || reply->isFinished(); }, timeoutMs);
    if (!reply) return Json();
    const QByteArray bytes = done ? reply->readAll() : QByteArray();
    reply->abort();
    reply->deleteLater();
    // Parses without exceptions: the empty bytes left by a timeout come out discarded, as broken
    // JSON does, and both end as null.
    Json parsed = Json::parse(bytes.toStdString(), nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

Json DoubleControl::get(const QString& target, int timeoutMs) {
    return exchange("GET", target, {}, timeoutMs);
}

Json DoubleControl::post(const QString& target, const Json& body, int timeoutMs) {
    return exchange("POST", target, QByteArray::fromStdString(body.dump()), timeoutMs);
}

Json DoubleControl::state(const QString& key) {
    const Json answer = get(QStringLiteral("/__double/state?key=") + key);
    return answer.is_object() ? answer.value("value", Json()) : Json();
}

bool DoubleControl::addToState(const QString& key, const Json& value) {
    return post(QStringLiteral("/__double/state?key=") + key, value).is_object();
}

Json DoubleControl::faults() {
    return get(QStringLiteral("/__double/faults"));
}

bool DoubleControl::setFaults(const Json& faults) {
    return post(QStringLiteral("/__double/faults"), faults).is_object();
}
