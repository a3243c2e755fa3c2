/*
 * Runs one request and sorts its end into three cases: a time-out, an error text without a status,
 * or a status with its body.
 */
#include "helper/web/timed_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "helper/web/my_http_overrides.h"

QCoro::Task<TimedAnswer> timedGet(QNetworkRequest request, int timeoutMs) {
    // Held by the coroutine across the wait; the reply is its child and is deleted with it.
    std::unique_ptr<QNetworkAccessManager> manager(MyHttpOverrides::createHttpClient());
    QPointer<QNetworkReply> reply = manager->get(request);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.data(), [&timedOut, reply] {
        // Set before abort(), which finishes the reply and so ends the wait below.
        timedOut = true;
        if (reply) reply->abort();
    });
    deadline.start(timeoutMs);
    co_await qCoro(reply.data()).waitForFinished();
    deadline.stop();
    TimedAnswer answer;
    answer.timedOut = timedOut;
    if (!reply || timedOut) co_return answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 has a status and counts as an answer; a refused connection has none.
    if (!status.isValid()) {
        answer.error = reply->errorString();
        co_return answer;
    }
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}
