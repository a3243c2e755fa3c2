#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// One GET to a service outside the back end, on a client of its own, its whole answer awaited
// for at most timeoutMs: the public lookups reach third parties without our sign-in headers.
struct TimedAnswer final {
    // None after a time-out or when no answer came at all.
    std::optional<int> status;
    QByteArray body;
    bool timedOut = false;
    QString error;
};

QCoro::Task<TimedAnswer> timedGet(QNetworkRequest request, int timeoutMs);
