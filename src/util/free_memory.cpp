#include "util/free_memory.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::vector<std::function<void()>>& closedPageSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::atomic<bool>& trimPending() {
    static std::atomic<bool> pending{false};
    return pending;
}

void trimOffTheWindowThread() {
#if defined(__GLIBC__)
    if (trimPending().exchange(true)) return;
    QThreadPool::globalInstance()->start([] {
        trimPending() = false;
        malloc_trim(0);
    });
#endif
}

// Queued behind the events posted so far, among them the deletes of a page that has just closed.
void afterWhatIsQueued(std::function<void()> work) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

}  // namespace

void returnFreeMemorySoon() {
#if defined(__GLIBC__)
    static unsigned latest = 0;
    const unsigned ask = ++latest;
    // Asks made before the queued work has run are one; the last one's work runs, behind
    // everything posted until it.
    afterWhatIsQueued([ask] {
        if (ask == latest) trimOffTheWindowThread();
    });
#endif
}

void mergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

void returnClosedPageMemorySoon() {
    static unsigned latest = 0;
    const unsigned ask = ++latest;
    afterWhatIsQueued([ask] {
        if (ask != latest) return;
        for (const std::function<void()>& step : closedPageSteps()) step();
        trimOffTheWindowThread();
    });
}

void whenPagesClose(std::function<void()> step) {
    closedPageSteps().push_back(std::move(step));
}
