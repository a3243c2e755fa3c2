#include "support/event_loop.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QTimer>
#include <QTest>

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

bool animationsStopped(const QObject& root) {
    const auto animations = root.findChildren<QAbstractAnimation*>();
    for (const QAbstractAnimation* a : animations)
        if (a->state() == QAbstractAnimation::Running) return false;
    return true;
}

}  // namespace EventLoop
