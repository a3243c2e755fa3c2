#pragma once

#include <QDate>

#include <optional>

#include <qcoro/qcorotask.h>

// A date from the user, between a first and a last selectable day. The screens' routes register
// the desktop's calendar dialog; tests answer with a date of their own.
class CaixaDatePicker {
public:
    virtual ~CaixaDatePicker() = default;
    // Nothing when the user cancels.
    virtual QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) = 0;
};
