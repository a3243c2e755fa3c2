#pragma once

#include <QString>

#include <functional>
#include <memory>

class DebounceTimer;

// The wait before a recovery code may be sent again: 60 seconds counted down one a second on the
// timer it is given, so a test runs the minute by hand. It belongs to one visit of the code
// screen; the timer stops when this object goes.
class ResendCountdown final {
public:
    static constexpr int startSeconds = 60;
    static constexpr int tickMs = 1000;

    // onTick runs after every change of the seconds left (the start included).
    ResendCountdown(std::unique_ptr<DebounceTimer> timer, std::function<void()> onTick);
    ~ResendCountdown();
    ResendCountdown(const ResendCountdown&) = delete;
    ResendCountdown& operator=(const ResendCountdown&) = delete;

    // Back to 60 with a fresh wait; a wait still running is dropped.
    void start();
    int seconds() const { return _seconds; }
    bool canResend() const { return _seconds <= 0; }
    bool isRunning() const;

    // The button's label: the resend text, and while seconds are left " (Ns)".
    static QString label(const QString& resendText, int seconds);

private:
    void tick();

    std::unique_ptr<DebounceTimer> _timer;
    std::function<void()> _onTick;
    int _seconds = 0;
};
