#pragma once

#include <QDate>

#include <optional>

#include "platform/date_picker.h"

// Answers the calendar with the day a case chose, and keeps what it was asked.
class FakeDatePicker final : public DatePicker {
public:
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override {
        asked = {initial, first, last};
        co_return answer;
    }
    struct Asked {
        QDate initial, first, last;
    };
    std::optional<Asked> asked;
    std::optional<QDate> answer;
};
