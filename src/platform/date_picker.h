#pragma once

#include <QDate>

#include <optional>

#include <qcoro/qcorotask.h>

// Asks the user for a calendar day between a first and a last selectable one. Registered in the
// container: the desktop shows its calendar dialog, tests answer with a day of their own.
class DatePicker {
public:
    virtual ~DatePicker() = default;
    // Nothing when the user cancels.
    virtual QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) = 0;
};
