#pragma once

#include <QTimer>

#include <functional>
#include <optional>

#include "support/test_waits.h"

// A step of the case (a look at the program's state, or an action) run when a timer of the
// case's own falls due. Qt runs the timers that are due in the order they fell due, however late
// a busy machine gets to them, and nothing else between them. So a step that falls due a little
// before a wait of the program's ends (started before it, and shorter) sees that wait still
// running, and one that falls due after it (started after it, and longer) sees it over: a case
// checks that a delay is kept, or acts inside it, without reading a clock, and a loaded machine
// that runs everything late changes nothing.
class WhenDue final {
public:
    // Starts the timer now; `step` runs when it fires, and what it answers is kept.
    WhenDue(int ms, std::function<bool()> step);
    WhenDue(const WhenDue&) = delete;
    WhenDue& operator=(const WhenDue&) = delete;

    // Runs the events until the timer has fired; false when it has not by the limit.
    bool wait(int timeoutMs = TestWaits::limitMs) const;
    // What the step answered; false before it ran.
    bool held() const { return _held.value_or(false); }

private:
    QTimer _timer;
    std::function<bool()> _step;
    std::optional<bool> _held;
};
