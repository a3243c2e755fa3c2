/*
 * Finds out whether a Windows print queue looks usable by asking WMI through PowerShell.
 * queueProbeCommand puts a fixed script and the escaped queue name side by side, runQueueProbe
 * starts the process and awaits it, and queueProbeSaysOnline turns exit code and output into a yes
 * or no. A query that fails to run also ends as false, so a caller cannot tell it from an offline
 * printer.
 */
#include "features/printer/controllers/windows_queue_probe.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <qcoro/qcoroprocess.h>

namespace {

// Has to be defined before script, which is built from it during static initialisation.
const QString nameVariable = QStringLiteral("QUELLIX_PROBE_PRINTER");

// Fixed text: the name is read from the environment inside the script.
const QString script =
    QStringLiteral(
        "$ErrorActionPreference='SilentlyContinue';"
        "$p = Get-CimInstance -ClassName Win32_Printer -Filter (\"Name='\" + $env:") +
    nameVariable +
    QStringLiteral(
        " + \"'\") | Select-Object -First 1;"
        "if (-not $p) { Write-Output 'notfound'; exit 0 };"
        "Write-Output (\"{0}|{1}|{2}|{3}\" -f $p.DetectedErrorState, "
        "$p.ExtendedPrinterStatus, $p.WorkOffline, $p.PrinterStatus)");

int intOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

QString wmiQuoted(const QString& text) {
    QString out = text;
    // Backslashes go first, otherwise the ones added for the apostrophes would be doubled too:
    // a\b'c becomes a\\b\'c.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return out;
}

QueueProbeCommand queueProbeCommand(const QString& queueName) {
    return QueueProbeCommand{
        QStringLiteral("powershell"),
        {QStringLiteral("-NonInteractive"), QStringLiteral("-Command"), script},
        nameVariable,
        wmiQuoted(queueName)};
}

bool queueProbeSaysOnline(int exitCode, const QString& output) {
    if (exitCode != 0) return false;
    const QString answer = output.trimmed();
    if (answer.isEmpty() || answer == QLatin1String("notfound")) return false;
    const QStringList parts = answer.split(QLatin1Char('|'));
    if (parts.size() < 4) return false;
    // A field that is no number becomes -1, which matches neither offline code, so it does not
    // count against the printer: ||False|3 reads online.
    const int detectedErrorState = intOr(parts[0], -1);
    const int extendedStatus = intOr(parts[1], -1);
    if (parts[2].trimmed().toLower() == QLatin1String("true")) return false;
    return detectedErrorState != 9 && extendedStatus != 7;
}

QCoro::Task<bool> runQueueProbe(QString queueName, int timeoutMs) {
    const QueueProbeCommand command = queueProbeCommand(queueName);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(command.environmentName, command.environmentValue);
    process.setProcessEnvironment(environment);
    auto coProcess = qCoro(process);
    // Start and finish each get the full timeout, so a probe can take about twice timeoutMs, plus
    // up to a second after a kill.
    if (!co_await coProcess.start(command.program, command.arguments, QIODevice::ReadOnly,
                                  std::chrono::milliseconds(timeoutMs)))
        co_return false;
    if (!co_await coProcess.waitForFinished(std::chrono::milliseconds(timeoutMs))) {
        // The killed process is awaited here, as the QProcess destructor would otherwise block
        // until it is gone.
        process.kill();
        co_await coProcess.waitForFinished(1000);
        co_return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) co_return false;
    co_return queueProbeSaysOnline(process.exitCode(),
                                   QString::fromLocal8Bit(process.readAllStandardOutput()));
}
