#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/commission/domain/models/commission_record.h"
#include "features/service_fee/domain/models/service_fee_record.h"

// One record of an employee's detail as its card shows it, worked out once when the records come:
// a commission and a service fee differ only in the second cell of the first row and in the
// amount's label.
struct StaffEarningEntry final {
    enum class State { pending, paid, voided };

    QString title;
    // "dd/MM/yyyy HH:mm" in local time.
    QString createdAt;
    // As the card draws it; a voided fee is drawn as pending.
    State state = State::pending;
    // As the back end wrote it: only "pending" and "paid" count in the sums, "voided" in its own.
    QString status;
    double orderTotal = 0;
    QString orderTotalText;
    QString secondGlyph;
    QString secondLabel;
    QString secondValue;
    QString amountLabel;
    double amount = 0;
    QString amountText;
    // "dd/MM/yyyy" in local time.
    std::optional<QString> paidAt;
};

// "Tipo" with the commission's rate, "Comissão" with its amount; voided is a state of its own.
QList<StaffEarningEntry> staffEarningEntries(const QList<CommissionRecord>& records);
// "Seus itens" with the waiter's items, "Taxa (" + the rule + ")" with the share; voided shows as
// pending.
QList<StaffEarningEntry> staffEarningEntries(const QList<ServiceFeeRecord>& records);

// The detail's header chips: every record counted, the amounts summed by the status the back end
// wrote (a status it does not name is in no sum).
struct StaffEarningSums final {
    qsizetype count = 0;
    double pending = 0;
    double paid = 0;
    double voided = 0;
};
StaffEarningSums staffEarningSums(const QList<StaffEarningEntry>& entries);
