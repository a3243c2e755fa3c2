#include "helper/runtime/detached_task.h"

#include <atomic>
#include <exception>

#include "util/app_logger.h"

namespace {

// A plain counter: starting a task costs one increment, and nothing is kept per task.
std::atomic<int> running{0};

// Counts the task for as long as its wrapper's frame lives, however the task ends.
struct RunningTask final {
    RunningTask() { running.fetch_add(1, std::memory_order_relaxed); }
    ~RunningTask() { running.fetch_sub(1, std::memory_order_relaxed); }
    RunningTask(const RunningTask&) = delete;
    RunningTask& operator=(const RunningTask&) = delete;
};

QCoro::Task<> guarded(QCoro::Task<> task, QString what) {
    const RunningTask counted;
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

int detachedTasksRunning() {
    return running.load(std::memory_order_relaxed);
}
