#pragma once

#include <QList>
#include <QTime>

#include <optional>

#include "platform/time_picker.h"

// Answers every question with the time the test chose (none: the user cancelled) and records what
// each dialog was opened with.
class FakeTimePicker final : public TimePicker {
public:
    struct Asked {
        QTime initial;
        bool use24HourFormat = false;
    };

    QCoro::Task<std::optional<QTime>> pickTime(QTime initial, bool use24HourFormat) override {
        asked.append({initial, use24HourFormat});
        // A copy: GCC 12 moves a member named in co_return, which would empty nextTime.
        std::optional<QTime> answer = nextTime;
        co_return answer;
    }

    std::optional<QTime> nextTime;
    QList<Asked> asked;
};
