#pragma once

#include "platform/date_picker.h"

// The desktop's calendar dialog, shown through the navigator and awaited.
class DialogDatePicker final : public DatePicker {
public:
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override;
};
