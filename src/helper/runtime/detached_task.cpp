#include "helper/runtime/detached_task.h"

#include <exception>

#include "util/app_logger.h"

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::system, QStringLiteral("Tarefa falhou: ") + what,
                                  QString::fromUtf8(e.what()), LogLevel::error);
    } catch (...) {
        AppLogger::instance().log(LogCategory::system, QStringLiteral("Tarefa falhou: ") + what,
                                  QStringLiteral("erro desconhecido"), LogLevel::error);
    }
}

}  // namespace

void runDetached(QCoro::Task<> task, const QString& what) {
    // The wrapper starts at once; dropping its handle leaves the coroutine running to completion.
    guarded(std::move(task), what);
}
