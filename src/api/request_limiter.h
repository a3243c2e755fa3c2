#pragma once

// At most so many requests at once: the others wait for a place in the order they came, and an
// ending request hands its place to the first of them.

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class RequestLimiter final {
public:
    // A place among the running requests, given back when it goes (or at release()).
    class Place final {
    public:
        Place() = default;
        Place(Place&& other) noexcept;
        Place& operator=(Place&& other) noexcept;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place();

        void release();
        bool holds() const { return _limiter != nullptr; }

    private:
        friend class RequestLimiter;
        explicit Place(RequestLimiter* limiter) : _limiter(limiter) {}
        RequestLimiter* _limiter = nullptr;
    };

    explicit RequestLimiter(int maxConcurrent);
    ~RequestLimiter();
    RequestLimiter(const RequestLimiter&) = delete;
    RequestLimiter& operator=(const RequestLimiter&) = delete;

    // Completes with a place: at once while fewer than the limit run, and always for a priority
    // request (which still counts among the running); otherwise once an ending request hands its
    // place over. A request that comes meanwhile cannot take that place.
    QCoro::Task<Place> enter(bool priority);

    // The card terminal's requests: a payment in progress must not queue behind slow reads.
    static bool isPriorityPath(const QString& path);

    int running() const { return _running; }
    int waiting() const;

private:
    void leave();

    struct Waiters;
    std::unique_ptr<Waiters> _waiters;
    int _maxConcurrent;
    int _running = 0;
};
