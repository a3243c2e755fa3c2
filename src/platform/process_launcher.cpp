/*
 * Starts detached programs through QProcess, taking arguments as a list, so spaces in them need no
 * quoting.
 */
#include "platform/process_launcher.h"

#include <QProcess>

bool QProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

std::unique_ptr<ProcessLauncher> ProcessLauncher::createDefault() {
    return std::make_unique<QProcessLauncher>();
}
