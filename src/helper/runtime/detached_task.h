#pragma once

#include <QString>

#include <utility>

#include <qcoro/qcorotask.h>

// Runs work that nobody awaits ("started, not awaited"): the task goes on by itself, and whatever
// it throws is written to the application log under `what` instead of being lost. The awaits
// inside such work keep the rule of helper/navigation/navigation.h: no lambda and no braced
// initializer written among the arguments of an awaited call; the task is made first, in a local
// named for what it awaits.
void runDetached(QCoro::Task<> task, const QString& what);

namespace DetachedTask {
template <typename T>
QCoro::Task<> withoutResult(QCoro::Task<T> task) {
    co_await std::move(task);
}
}  // namespace DetachedTask

// A command whose answer nobody waits for: its result goes, what it throws is logged.
template <typename T>
void runDetached(QCoro::Task<T> task, const QString& what) {
    runDetached(DetachedTask::withoutResult(std::move(task)), what);
}

// How many tasks runDetached started that have not ended yet, in the whole process: a test waits
// for none before it looks at what the work left behind or takes the objects away.
int detachedTasksRunning();
