#include "util/debounce_timer.h"

QtDebounceTimer::QtDebounceTimer() {
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, [this] {
        // Taken out first: the timeout may restart the timer with a new one.
        std::function<void()> timeout = std::move(_timeout);
        _timeout = nullptr;
        if (timeout) timeout();
    });
}

void QtDebounceTimer::restart(int intervalMs, std::function<void()> timeout) {
    _timeout = std::move(timeout);
    _timer.start(intervalMs);
}

void QtDebounceTimer::cancel() {
    _timer.stop();
    _timeout = nullptr;
}

bool QtDebounceTimer::isRunning() const {
    return _timer.isActive();
}
