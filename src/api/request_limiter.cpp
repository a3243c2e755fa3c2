/*
 * Caps how many ordinary requests run at once. enter() either counts the request in _running or
 * queues a promise and suspends until it is finished; the Place it returns gives the slot back
 * through leave() when it is released or destroyed. A Place holds a plain pointer, so the limiter
 * must outlive it.
 */
#include "api/request_limiter.h"

#include <QFuture>
#include <QPromise>

#include <deque>
#include <utility>

#include <qcoro/qcorofuture.h>

struct RequestLimiter::Waiters {
    std::deque<QPromise<void>> queue;
};

RequestLimiter::Place::Place(Place&& other) noexcept
    : _limiter(std::exchange(other._limiter, nullptr)) {}

RequestLimiter::Place& RequestLimiter::Place::operator=(Place&& other) noexcept {
    if (this != &other) {
        // The place held so far is given back first, or its slot would stay counted for good.
        release();
        _limiter = std::exchange(other._limiter, nullptr);
    }
    return *this;
}

RequestLimiter::Place::~Place() {
    release();
}

void RequestLimiter::Place::release() {
    // The pointer is cleared before the call, so a place that was moved from or already released
    // gives nothing back twice.
    if (RequestLimiter* limiter = std::exchange(_limiter, nullptr)) limiter->leave();
}

RequestLimiter::RequestLimiter(int maxConcurrent)
    : _waiters(std::make_unique<Waiters>()), _maxConcurrent(maxConcurrent) {}

RequestLimiter::~RequestLimiter() = default;

bool RequestLimiter::isPriorityPath(const QString& path) {
    return path.contains(QLatin1String("/pinpdv/"));
}

int RequestLimiter::waiting() const {
    return static_cast<int>(_waiters->queue.size());
}

QCoro::Task<RequestLimiter::Place> RequestLimiter::enter(bool priority) {
    // A priority request never waits, so _running can rise above _maxConcurrent.
    if (!priority && _running >= _maxConcurrent) {
        QPromise<void> waiter;
        waiter.start();
        QFuture<void> turn = waiter.future();
        _waiters->queue.push_back(std::move(waiter));
        co_await turn;  // the ending request handed its place over
    } else {
        ++_running;
    }
    co_return Place(this);
}

void RequestLimiter::leave() {
    // The place passes to the first waiter directly, so no request that arrives meanwhile can
    // take it.
    if (!_waiters->queue.empty()) {
        // Taken off the queue before it is finished, so whatever finish() sets going finds the
        // queue already up to date.
        QPromise<void> next = std::move(_waiters->queue.front());
        _waiters->queue.pop_front();
        next.finish();
        // _running stays as it is: with 2 running and 1 waiting, one leaves, the waiter takes over
        // and 2 still run.
        return;
    }
    --_running;
}
