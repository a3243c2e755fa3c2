#pragma once

#include <QNetworkAccessManager>
#include <QString>

#include "support/test_waits.h"
#include "util/json.h"

// The test's own line to a running double program, beside the program's client: what the
// platform holds (the fixtures' state, the cash register's ledger), the faults it is to show, and
// what a neighbour of the program (another PC, the platform's own order intake) would write.
class DoubleControl final {
public:
    explicit DoubleControl(QString baseUrl);

    // The answer's body, or null when no answer came within the wait or it was not JSON.
    Json get(const QString& target, int timeoutMs = TestWaits::limitMs);
    Json post(const QString& target, const Json& body, int timeoutMs = TestWaits::limitMs);

    // A key of the fixtures' state; null when absent.
    Json state(const QString& key);
    // Adds the items of a list to a list of the state, or replaces any other value.
    bool addToState(const QString& key, const Json& value);
    // What the faults did so far: {"writes", "lost_writes", "outage_answers", ...}.
    Json faults();
    bool setFaults(const Json& faults);

private:
    Json exchange(const QByteArray& method, const QString& target, const QByteArray& body,
                  int timeoutMs);

    QString _baseUrl;
    QNetworkAccessManager _network;
};
