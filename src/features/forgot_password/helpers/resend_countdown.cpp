/*
 * Counts the seconds down by restarting a one-shot wait from each tick until zero is reached.
 */
#include "features/forgot_password/helpers/resend_countdown.h"

#include "util/debounce_timer.h"

ResendCountdown::ResendCountdown(std::unique_ptr<DebounceTimer> timer, std::function<void()> onTick)
    : _timer(std::move(timer)), _onTick(std::move(onTick)) {}

ResendCountdown::~ResendCountdown() {
    // The pending callback captures this object, so it must not fire after destruction.
    if (_timer) _timer->cancel();
}

void ResendCountdown::start() {
    _seconds = startSeconds;
    _timer->restart(tickMs, [this] { tick(); });
    if (_onTick) _onTick();
}

bool ResendCountdown::isRunning() const {
    return _timer->isRunning();
}

void ResendCountdown::tick() {
    // From 60, the first tick gives 59 and the sixtieth gives 0, after which no wait is started.
    _seconds = qMax(0, _seconds - 1);
    // The tick that reaches 0 is the last one.
    if (_seconds > 0) _timer->restart(tickMs, [this] { tick(); });
    if (_onTick) _onTick();
}

QString ResendCountdown::label(const QString& resendText, int seconds) {
    // A text "Resend" with 59 gives "Resend (59s)"; 0 gives "Resend".
    if (seconds < 1) return resendText;
    return resendText + QStringLiteral(" (") + QString::number(seconds) + QStringLiteral("s)");
}
