/*
 * Sleeps one step for the try macros and returns its cost in microseconds.
 */
#include "support/try_step.h"

#include <QElapsedTimer>

#include <algorithm>

#include "support/event_loop.h"

namespace TryStep {

qint64 wait(int stepMs, qint64 leftUs) {
    const qint64 capUs = std::max<qint64>(1, std::min<qint64>(qint64(stepMs) * 1000, leftUs));
    QElapsedTimer took;
    took.start();
    // Rounded up, so 1 µs left still waits 1 ms, not 0.
    EventLoop::waitStep(static_cast<int>((capUs + 999) / 1000));
    return std::clamp<qint64>(took.nsecsElapsed() / 1000, 1, capUs);
}

}  // namespace TryStep
