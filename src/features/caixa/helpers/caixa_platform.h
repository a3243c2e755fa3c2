#pragma once

#include <QDate>
#include <QString>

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

// Hands a plain text to whatever the system shares texts with.
class CaixaShareSheet {
public:
    virtual ~CaixaShareSheet() = default;
    virtual void share(const QString& text, const QString& subject) = 0;
};
