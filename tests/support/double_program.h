#pragma once

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/test_waits.h"

// The standalone back-end double program, started on a free loopback port as the README's run
// command starts it; ended when this object goes.
class DoubleProgram final {
public:
    DoubleProgram() = default;
    ~DoubleProgram();
    DoubleProgram(const DoubleProgram&) = delete;
    DoubleProgram& operator=(const DoubleProgram&) = delete;

    // Starts it and waits until it has written its address; false (with the reason in error())
    // when it does not come up in time. It ends with the test, however the test ends.
    bool start(int timeoutMs = TestWaits::limitMs);
    // The moment the tests' fixed clocks stand at: the double's orders were made shortly before.
    static QDateTime fixtureMoment() { return {QDate(2024, 5, 10), QTime(19, 45, 0)}; }

    // Before start(): the double appends "METHOD path status" of every request to this file.
    void setRequestLog(const QString& path) { _requestLog = path; }
    // Before start(): the moment the double's order dates are placed around; fixtureMoment()
    // unless set, an invalid one for the time the double starts (as a person running it sees it).
    void setStartTime(const QDateTime& moment) { _startTime = moment; }
    // "http://127.0.0.1:PORT"; empty before start().
    const QString& baseUrl() const { return _baseUrl; }
    QString error() const { return _error; }
    QProcess& process() { return _process; }
    void stop();

private:
    QTemporaryDir _dir;
    QProcess _process;
    QString _baseUrl;
    QString _error;
    QString _requestLog;
    QDateTime _startTime = fixtureMoment();
};
