/*
 * Joins two separate earning summaries into one line per employee and adds up amounts for display.
 * The merge runs both summaries through one id index, so whichever comes first creates the line
 * and the other only fills in its own two amounts. The sorted result is what sumEmployeeTotals
 * expects to be given, though its sums don't depend on the order. Sums are rounded to cents after
 * the adding, not at each step.
 */
#include "features/reports/helpers/employee_totals.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "util/money_rounding.h"

namespace {

// The merged lines in the order their ids were first met.
class MergedLines final {
public:
    // Finds the id's line or appends one with zero amounts. The reference holds only until the
    // next call, because an append may move the list's storage.
    EmployeeTotals& lineOf(const StaffEarningSummary& line) {
        const auto found = _index.constFind(line.employeeId);
        if (found != _index.constEnd()) return _lines[*found];
        _index.insert(line.employeeId, _lines.size());
        _lines.append(EmployeeTotals{.employeeId = line.employeeId,
                                     .employeeName = line.employeeName,
                                     .roleName = line.roleName});
        return _lines.last();
    }
    // Call it last: the lines are moved out while the index still holds their old positions.
    QList<EmployeeTotals> take() { return std::move(_lines); }

private:
    // Maps an employee id to a position in the list; positions stay right when the list grows,
    // where pointers would not.
    QHash<qint64, qsizetype> _index;
    QList<EmployeeTotals> _lines;
};

}  // namespace

QList<EmployeeTotals> mergeEmployeeTotals(
    const std::optional<StaffEarningSummaryResponse>& commission,
    const std::optional<StaffEarningSummaryResponse>& fee) {
    MergedLines merged;
    if (commission) {
        for (const StaffEarningSummary& line : commission->summary) {
            // An employee with only a fee gets a new line here or below with the other kind's
            // amounts left at 0.
            EmployeeTotals& totals = merged.lineOf(line);
            totals.commPending = line.pendingAmount;
            totals.commPaid = line.paidAmount;
        }
    }
    if (fee) {
        for (const StaffEarningSummary& line : fee->summary) {
            EmployeeTotals& totals = merged.lineOf(line);
            totals.feePending = line.pendingAmount;
            totals.feePaid = line.paidAmount;
        }
    }
    QList<EmployeeTotals> lines = merged.take();
    // The sort must be a stable one, or employees with equal totals could change places.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const EmployeeTotals& a, const EmployeeTotals& b) {
                         return a.grandTotal() > b.grandTotal();
                     });
    return lines;
}

EmployeeTotalsSums sumEmployeeTotals(const QList<EmployeeTotals>& lines) {
    EmployeeTotalsSums sums;
    for (const EmployeeTotals& line : lines) {
        sums.pending += line.pending();
        sums.paid += line.paid();
    }
    sums.pending = roundToCents(sums.pending);
    sums.paid = roundToCents(sums.paid);
    // The total is taken from the two rounded figures, so the three shown together add up.
    sums.total = roundToCents(sums.pending + sums.paid);
    sums.employees = lines.size();
    return sums;
}

QString employeeInitials(const QString& name) {
    // Simplifying trims the ends and turns runs of white space into single spaces. Skipping empty
    // parts leaves a blank name with no words, so at(0) below is never asked of an empty word.
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) initials += words[i].at(0).toUpper();
    return initials;
}

StaffRecordTotals sumStaffRecords(const QList<CommissionRecord>& commissions,
                                  const QList<ServiceFeeRecord>& fees) {
    StaffRecordTotals totals;
    for (const CommissionRecord& record : commissions) {
        // A record that is neither pending nor paid adds to no sum.
        if (record.isPending()) totals.commPending += record.commissionAmount;
        if (record.isPaid()) totals.commPaid += record.commissionAmount;
    }
    for (const ServiceFeeRecord& record : fees) {
        if (record.isPending()) totals.feePending += record.feeAmount;
        if (record.isPaid()) totals.feePaid += record.feeAmount;
    }
    // Rounds the four fields in place through their addresses, removing the small errors that
    // adding doubles leaves behind.
    for (double* sum : {&totals.commPending, &totals.commPaid, &totals.feePending, &totals.feePaid})
        *sum = roundToCents(*sum);
    return totals;
}
