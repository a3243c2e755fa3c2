#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The Windows queue check: a short PowerShell query of the WMI printer of that name. The queue's
// name reaches the query only as data (an environment variable, quoted for the WMI filter), so no
// character of a name can change what the command does.
struct QueueProbeCommand final {
    QString program;
    QStringList arguments;
    // The variable that carries the quoted name, and its value.
    QString environmentName;
    QString environmentValue;
};

inline constexpr int queueProbeTimeoutMs = 6'000;

QueueProbeCommand queueProbeCommand(const QString& queueName);
// A WQL string literal's inside: backslashes and apostrophes escaped.
QString wmiQuoted(const QString& text);
// The query's answer: "<DetectedErrorState>|<ExtendedPrinterStatus>|<WorkOffline>|<PrinterStatus>",
// or "notfound". Offline for a non-zero exit, "notfound", an empty or short answer, WorkOffline
// true, error state 9 or extended status 7.
bool queueProbeSaysOnline(int exitCode, const QString& output);
// Runs the query; a time-out, a missing PowerShell or a failed start read offline.
QCoro::Task<bool> runQueueProbe(QString queueName, int timeoutMs = queueProbeTimeoutMs);
