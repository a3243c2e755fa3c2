#include "util/clock.h"

std::optional<QDateTime>& Clock::fixed() {
    static std::optional<QDateTime> value;
    return value;
}

QDateTime Clock::now() {
    const auto& f = fixed();
    return f ? *f : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime& moment) {
    fixed() = moment;
}

void Clock::advance(qint64 milliseconds) {
    auto& f = fixed();
    f = (f ? *f : QDateTime::currentDateTime()).addMSecs(milliseconds);
}

void Clock::reset() {
    fixed().reset();
}

bool Clock::isFixed() {
    return fixed().has_value();
}
