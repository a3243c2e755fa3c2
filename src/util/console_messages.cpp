/*
 * Sorts diagnostic messages by type and quiet mode into log, console or nowhere. Once installed,
 * the handler asks routeFor about each message. Developer lines bypass the handler and go to
 * stdout.
 */
#include "util/console_messages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdio>

#include "util/app_logger.h"

namespace ConsoleMessages {

namespace {

// Atomic because messages may arrive from any thread.
std::atomic<bool> quietConsole = false;

void routeMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    switch (routeFor(type, quietConsole)) {
        case Route::dropped:
            return;
        case Route::applicationLog: {
            const LogLevel level = type == QtWarningMsg ? LogLevel::warning : LogLevel::error;
            QCoreApplication* app = QCoreApplication::instance();
            // The log is the UI thread's: a message of another thread is handed over to it.
            if (app && QThread::currentThread() != app->thread()) {
                // Text and level are captured by value, since the queued call runs after this
                // function has returned.
                QMetaObject::invokeMethod(
                    app,
                    [text, level] {
                        AppLogger::instance().log(LogCategory::system, text, std::nullopt, level);
                    },
                    Qt::QueuedConnection);
                return;
            }
            AppLogger::instance().log(LogCategory::system, text, std::nullopt, level);
            return;
        }
        case Route::console:
            // Written directly, as a Qt logging call here would re-enter the handler. The flush
            // matters because Qt aborts after a fatal message.
            std::fprintf(stderr, "%s\n",
                         qFormatLogMessage(type, context, text).toLocal8Bit().constData());
            std::fflush(stderr);
            return;
    }
}

}  // namespace

Route routeFor(QtMsgType type, bool quiet) {
    if (!quiet || type == QtFatalMsg) return Route::console;
    switch (type) {
        case QtWarningMsg:
        case QtCriticalMsg:
            return Route::applicationLog;
        default:
            return Route::dropped;
    }
}

void install(bool quiet) {
    // Set before the handler goes in, so its first message already sees the right mode.
    quietConsole = quiet;
    if (quiet) qInstallMessageHandler(routeMessage);
}

bool developerConsole() {
    // A release build stays silent even after install(false).
    return !quietConsole && !quietBuild();
}

void developerLine(const QString& line) {
    if (!developerConsole()) return;
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace ConsoleMessages
