#pragma once

#include <QTime>

#include <optional>

#include <qcoro/qcorotask.h>

// Asks the user for a time of day. Registered in the container: the desktop shows its time
// dialog, tests answer with a time of their own.
class TimePicker {
public:
    virtual ~TimePicker() = default;
    // Starts at `initial`; the hours in 24-hour form when `use24HourFormat`, else in the
    // language's own clock. Nothing when the user cancels.
    virtual QCoro::Task<std::optional<QTime>> pickTime(QTime initial, bool use24HourFormat) = 0;
};
