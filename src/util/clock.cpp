/*
 * Gives the current time from the system or from one frozen moment shared by the whole process.
 * While that moment is set, both readers return it. Otherwise now() goes through the cached
 * offset.
 */
#include "util/clock.h"

#include <limits>

std::optional<QDateTime>& Clock::fixed() {
    static std::optional<QDateTime> value;
    return value;
}

QDateTime Clock::localTime(qint64 msecsSinceEpoch) {
    // One UI thread reads the clock; the cache is per thread so a worker never races it.
    thread_local qint64 cachedMinute = std::numeric_limits<qint64>::min();
    thread_local int cachedOffset = 0;
    // Rounds down before 1970 too: -1 ms gives minute -1, where plain division would give 0.
    const qint64 minute =
        msecsSinceEpoch >= 0 ? msecsSinceEpoch / 60'000 : (msecsSinceEpoch - 59'999) / 60'000;
    if (minute != cachedMinute) {
        cachedOffset = QDateTime::fromMSecsSinceEpoch(minute * 60'000).offsetFromUtc();
        cachedMinute = minute;
    }
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, cachedOffset);
}

QDateTime Clock::now() {
    const auto& f = fixed();
    return f ? *f : localTime(QDateTime::currentMSecsSinceEpoch());
}

qint64 Clock::nowMs() {
    const auto& f = fixed();
    return f ? f->toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void Clock::set(const QDateTime& moment) {
    fixed() = moment;
}

void Clock::advance(qint64 milliseconds) {
    auto& f = fixed();
    // On a running clock this also freezes it, at now plus the step.
    f = (f ? *f : now()).addMSecs(milliseconds);
}

void Clock::reset() {
    fixed().reset();
}

bool Clock::isFixed() {
    return fixed().has_value();
}
