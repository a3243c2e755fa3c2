/*
 * Runs the double as a child process and learns where it listens. Port 0 lets the system choose a
 * free port, so start() polls for the file the program writes its address to and keeps that text
 * as the base URL. stop() kills the process and waits for its end.
 */
#include "support/double_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include "support/child_process.h"
#include "support/event_loop.h"
#include "support/test_paths.h"

DoubleProgram::~DoubleProgram() {
    stop();
}

bool DoubleProgram::start(int timeoutMs) {
    const QString addressFile = _dir.filePath(QStringLiteral("address"));
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--address-file"), addressFile};
    if (!_requestLog.isEmpty()) arguments << QStringLiteral("--request-log") << _requestLog;
    // The default moment is passed as "2024-05-10 19:45:00"; an invalid one leaves the argument
    // out.
    if (_startTime.isValid())
        arguments << QStringLiteral("--start-time")
                  << _startTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ChildProcess::endsWithTest(_process);
    _process.start(TestPaths::binDir() + QStringLiteral("/quellix_backend_double"), arguments);
    if (!_process.waitForStarted(timeoutMs)) {
        _error = _process.errorString();
        return false;
    }
    // The program writes the whole address in one step, so a file that exists is complete.
    QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(addressFile)) {
        // A program that quits early ends the wait at once. The deadline starts only after
        // waitForStarted(), so start() can take nearly twice timeoutMs.
        if (deadline.hasExpired() || _process.state() == QProcess::NotRunning) {
            _error = QStringLiteral("no address written: ") +
                     QString::fromUtf8(_process.readAllStandardError());
            return false;
        }
        // The program is starting on the same cores: look every few milliseconds, not at once
        // again.
        EventLoop::waitForMoreEvents(10);
    }
    QFile file(addressFile);
    if (!file.open(QIODevice::ReadOnly)) {
        _error = file.errorString();
        return false;
    }
    _baseUrl = QString::fromUtf8(file.readAll()).trimmed();
    return !_baseUrl.isEmpty();
}

void DoubleProgram::stop() {
    // With nothing running this returns at once, so the destructor can follow an explicit stop().
    if (_process.state() == QProcess::NotRunning) return;
    _process.kill();
    _process.waitForFinished(TestWaits::limitMs);
}
