#pragma once

#include <QList>

#include <functional>

#include "util/debounce_timer.h"

// A debounce timer that runs only when the test says its wait is over, and records every start.
class ManualDebounceTimer final : public DebounceTimer {
public:
    void restart(int intervalMs, std::function<void()> timeout) override {
        intervals.append(intervalMs);
        _timeout = std::move(timeout);
    }
    void cancel() override { _timeout = nullptr; }
    bool isRunning() const override { return static_cast<bool>(_timeout); }

    // Ends the running wait as the real timer would; false when none runs.
    bool fire() {
        if (!_timeout) return false;
        std::function<void()> timeout = std::move(_timeout);
        _timeout = nullptr;
        timeout();
        return true;
    }

    // The interval of each start, in order.
    QList<int> intervals;

private:
    std::function<void()> _timeout;
};
