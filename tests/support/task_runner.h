#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include <qcoro/qcorotask.h>

#include "support/event_loop.h"
#include "support/test_waits.h"

// Starts a task without awaiting it and keeps its result, so a test can run several at once and
// look at each when it has ended.
template <class T>
class StartedTask final {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    explicit StartedTask(QCoro::Task<T> task) : _state(std::make_shared<State>()) {
        run(std::move(task), _state);
    }

    bool done() const { return _state->value.has_value() || _state->failure; }
    // Rethrows what the task threw.
    const Value& result() const {
        if (_state->failure) std::rethrow_exception(_state->failure);
        return *_state->value;
    }

    // Runs the events until the task has ended or the time is up.
    bool wait(int timeoutMs = TestWaits::limitMs) const {
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            EventLoop::waitForMoreEvents();
        }
        return true;
    }

private:
    struct State {
        std::optional<Value> value;
        std::exception_ptr failure;
    };
    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value.emplace();
            } else {
                state->value = co_await std::move(task);
            }
        } catch (...) {
            state->failure = std::current_exception();
        }
    }
    std::shared_ptr<State> _state;
};

template <class T>
StartedTask<T> startTask(QCoro::Task<T> task) {
    return StartedTask<T>(std::move(task));
}

// Runs one task to its end and answers its result (rethrowing what it threw). A task that has
// not ended when the time is up stops the test program, naming the line that awaited it: there
// is no result to go on with.
template <class T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = TestWaits::limitMs,
            const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    StartedTask<T> started(std::move(task));
    if (!started.wait(timeoutMs))
        qFatal("%s:%d: the awaited task did not end within %d ms", file, line, timeoutMs);
    if constexpr (std::is_void_v<T>) {
        started.result();
    } else {
        return started.result();
    }
}

// A task that answers true once the given one has ended: what QVERIFY(awaitTask(...)) needs of a
// task that answers nothing.
inline QCoro::Task<bool> ended(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}
