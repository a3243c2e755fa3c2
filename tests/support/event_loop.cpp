#include "support/event_loop.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace EventLoop {

void runQueued() {
    // Each turn runs what the one before queued: a change reaches a screen through a coalesced
    // signal and a deferred rebuild, and a rebuild's layout through one more request.
    for (int turn = 0; turn < 4; ++turn) QTest::qWait(0);
}

void waitForMoreEvents(int maxMs) {
    // The timer's own event ends the sleep when nothing else comes first.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxMs < 0 ? 0 : maxMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void waitStep(int maxMs) {
    waitForMoreEvents(maxMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    while (!condition()) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        waitStep(left < 0 ? 10 : static_cast<int>(std::min<qint64>(10, left)));
    }
    return true;
}

bool animationsStopped(const QObject& root) {
    const auto animations = root.findChildren<QAbstractAnimation*>();
    for (const QAbstractAnimation* a : animations)
        if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0) return false;
    return true;
}

}  // namespace EventLoop
