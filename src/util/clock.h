#pragma once

#include <QDateTime>

#include <optional>

// The one source of "now" for every decision. Tests set it; the program reads the system clock.
class Clock final {
public:
    Clock() = delete;

    // Local time. The zone's offset is looked up once a minute, not at every call: on Linux with TZ
    // unset each lookup checks /etc/localtime again, which costs more than the rest of a log entry.
    // Offsets change only at whole minutes, so the answer is the same.
    static QDateTime now();
    // Milliseconds since the epoch, without any time-zone work.
    static qint64 nowMs();

    // Tests: freeze the clock at a moment, move it forward, or give it back to the system.
    static void set(const QDateTime& moment);
    static void advance(qint64 milliseconds);
    static void reset();
    static bool isFixed();

    // The local time of an instant, through the offset cached for its minute.
    static QDateTime localTime(qint64 msecsSinceEpoch);

private:
    static std::optional<QDateTime>& fixed();
};
