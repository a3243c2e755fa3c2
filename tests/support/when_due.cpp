#include "support/when_due.h"

#include "support/event_loop.h"

WhenDue::WhenDue(int ms, std::function<bool()> step) : _step(std::move(step)) {
    // A precise timer is never run early; a coarse one of the program's may be, by a twentieth
    // of its interval at most, which a step set well inside the program's wait leaves room for.
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_timer, &QTimer::timeout, [this] { _held = _step(); });
    _timer.start(ms);
}

bool WhenDue::wait(int timeoutMs) const {
    return EventLoop::waitUntil([this] { return _held.has_value(); }, timeoutMs);
}
