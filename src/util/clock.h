#pragma once

#include <QDateTime>

#include <optional>

// The one source of "now" for every decision. Tests set it; the program reads the system clock.
class Clock final {
public:
    Clock() = delete;

    static QDateTime now();
    static qint64 nowMs() { return now().toMSecsSinceEpoch(); }

    // Tests: freeze the clock at a moment, move it forward, or give it back to the system.
    static void set(const QDateTime& moment);
    static void advance(qint64 milliseconds);
    static void reset();
    static bool isFixed();

private:
    static std::optional<QDateTime>& fixed();
};
