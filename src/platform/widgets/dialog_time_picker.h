#pragma once

#include "platform/time_picker.h"

// The desktop's time dialog: hours and minutes in spin boxes, shown through the navigator as a
// dialog and awaited, so the program keeps running while it is open.
class DialogTimePicker final : public TimePicker {
public:
    QCoro::Task<std::optional<QTime>> pickTime(QTime initial, bool use24HourFormat) override;
};
