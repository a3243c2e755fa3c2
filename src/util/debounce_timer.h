#pragma once

#include <QTimer>

#include <functional>

// The wait behind a debounced input: starting it again throws the running wait away. Inputs take
// one through their constructor, so a test drives the schedule by hand instead of sleeping.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;

    // Cancels a running wait and starts one of intervalMs that ends in `timeout`.
    virtual void restart(int intervalMs, std::function<void()> timeout) = 0;
    // The running wait ends without its timeout.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
};

// The program's timer: a single-shot QTimer on the UI thread.
class QtDebounceTimer final : public DebounceTimer {
public:
    QtDebounceTimer();
    ~QtDebounceTimer() override = default;
    QtDebounceTimer(const QtDebounceTimer&) = delete;
    QtDebounceTimer& operator=(const QtDebounceTimer&) = delete;

    void restart(int intervalMs, std::function<void()> timeout) override;
    void cancel() override;
    bool isRunning() const override;

private:
    QTimer _timer;
    std::function<void()> _timeout;
};
