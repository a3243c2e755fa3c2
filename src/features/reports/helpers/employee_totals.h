#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/commission/domain/models/commission_record.h"
#include "features/service_fee/domain/models/service_fee_record.h"
#include "features/service_fee/domain/models/staff_earning_summary.h"

// One employee's commission and service fee of a period side by side, as the overall summary
// lists them.
struct EmployeeTotals final {
    qint64 employeeId = 0;
    QString employeeName;
    QString roleName;
    double commPending = 0;
    double commPaid = 0;
    double feePending = 0;
    double feePaid = 0;

    double pending() const { return commPending + feePending; }
    double paid() const { return commPaid + feePaid; }
    double grandTotal() const { return pending() + paid(); }
};

// One line per employee of either summary (none: no lines), in the order first met, commission
// lines first: a commission line's name and role win over a fee line's; amounts are assigned, so
// an id met twice in one summary keeps its later line's. Sorted by grand total, largest first;
// equal totals keep the order first met.
QList<EmployeeTotals> mergeEmployeeTotals(
    const std::optional<StaffEarningSummaryResponse>& commission,
    const std::optional<StaffEarningSummaryResponse>& fee);

// The period's figures of the merged lines: "A receber", "Já pago", their sum ("Total do
// período") and the number of lines ("Funcionários").
struct EmployeeTotalsSums final {
    double pending = 0;
    double paid = 0;
    double total = 0;
    qsizetype employees = 0;
};
EmployeeTotalsSums sumEmployeeTotals(const QList<EmployeeTotals>& lines);

// The first letters of the name's first two words, upper-cased ("ana maria souza" → "AM"); one
// for one word, none for a blank name.
QString employeeInitials(const QString& name);

// One employee's records of both kinds summed by status: only "pending" and "paid" count.
struct StaffRecordTotals final {
    double commPending = 0;
    double commPaid = 0;
    double feePending = 0;
    double feePaid = 0;

    double pending() const { return commPending + feePending; }
    double paid() const { return commPaid + feePaid; }
    double grandTotal() const { return pending() + paid(); }
    double commission() const { return commPending + commPaid; }
    double fee() const { return feePending + feePaid; }
};
StaffRecordTotals sumStaffRecords(const QList<CommissionRecord>& commissions,
                                  const QList<ServiceFeeRecord>& fees);
