/*
 * Checks the double's commission and service fee reports with one set of cases, since both have
 * the same summary and share the basic fields of a record. Most cases run twice, once per kind,
 * and reach the right repository through the two helpers summary and records. They move from
 * reading the whole month, to one employee, to marking a period paid, to adding a record. Because
 * the double keeps each change, the reading cases come before those that write, and the writing
 * cases use different employees.
 */
#include <QtTest>

#include <cmath>

#include "api/api_client.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/get_di.h"
#include "support/double_program_client.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace BackendDoubleFeesTest {

namespace {

// The double's month so far: from the first of the month to the tests' fixed moment.
const QString monthStart = QStringLiteral("2024-05-01");
// The last day of the period, which the cases also ask for by itself by passing it as both start
// and end.
const QString monthEnd = QStringLiteral("2024-05-10");

// Sums of decimal amounts in doubles carry small rounding errors, so amounts less than half a cent
// apart count as equal. A difference of 0.004 passes, while a whole cent, such as 7.77 against
// 7.78, does not.
bool sameMoney(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// Shared by the data slots. Qt Test calls the slot named like the case with _data at the end, then
// runs the case once per row in this order, so commissions are always handled before service fees.
void addKinds() {
    QTest::addColumn<bool>("fee");
    QTest::newRow("commission") << false;
    QTest::newRow("service fee") << true;
}

}  // namespace

// The standalone double's fee reports, spoken to by the program's own repositories: a month of 40
// employees summed per employee, one employee's records, the marking paid of a period, and a
// record the table closing writes showing in the summary. The cases build on each other in order.
class TestBackendDoubleFees : public QObject {
    Q_OBJECT

    DoubleProgramClient _session;
    std::unique_ptr<CommissionRepository> _commissions;
    std::unique_ptr<ServiceFeeRepository> _fees;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // Asks the repository chosen by the flag. An empty employee means the whole staff, and without
    // dates the fixed month is used. The result may be empty if the request fails.
    std::optional<StaffEarningSummaryResponse> summary(bool fee, std::optional<qint64> employee,
                                                       const QString& from = monthStart,
                                                       const QString& to = monthEnd) {
        return fee ? awaitTask(_fees->getSummary(from, to, employee))
                   : awaitTask(_commissions->getSummary(from, to, employee));
    }
    // The records' shared fields and the amount each earned.
    QList<QPair<StaffEarningRecord, double>> records(bool fee, qint64 employee) {
        QList<QPair<StaffEarningRecord, double>> out;
        // The two repositories return different record types with differently named amounts. Each
        // record is reduced to the common part, and its amount is placed beside it so that the
        // callers need not know the kind.
        if (fee) {
            for (const ServiceFeeRecord& r :
                 awaitTask(_fees->getRecords(monthStart, monthEnd, employee)))
                out.append({r, r.feeAmount});
        } else {
            for (const CommissionRecord& r :
                 awaitTask(_commissions->getRecords(monthStart, monthEnd, employee)))
                out.append({r, r.commissionAmount});
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_session.start(), qPrintable(_session.error()));
        _commissions = std::make_unique<CommissionRepository>(_session.client());
        _fees = std::make_unique<ServiceFeeRepository>(_session.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanupTestCase() {
        // Both repositories use the session's client, so they are released before the session
        // stops.
        _fees.reset();
        _commissions.reset();
        _session.stop();
        Get::reset();
    }

    // Everybody's month: 40 lines whose amounts add up to the totals.
    void theMonthOfTheWholeStaff_data() { addKinds(); }
    void theMonthOfTheWholeStaff() {
        QFETCH(bool, fee);
        const std::optional<StaffEarningSummaryResponse> month = summary(fee, std::nullopt);
        QVERIFY(month);
        // This count also guards the loop below, which would pass without checking anything if the
        // list were empty.
        QCOMPARE(month->summary.size(), 40);
        QCOMPARE(month->dateFrom, monthStart);
        QCOMPARE(month->dateTo, monthEnd);
        // The totals are worked out again from the lines and then compared with those the answer
        // states, so a header that disagrees with its own lines is caught.
        double pending = 0;
        double paid = 0;
        for (const StaffEarningSummary& line : month->summary) {
            QVERIFY(!line.employeeName.isEmpty());
            // Within each line the total must be the owed and the paid part together.
            QVERIFY(sameMoney(line.total, line.pendingAmount + line.paidAmount));
            pending += line.pendingAmount;
            paid += line.paidAmount;
        }
        QVERIFY(sameMoney(month->pendingAmount, pending));
        QVERIFY(sameMoney(month->paidAmount, paid));
        QVERIFY(sameMoney(month->total, pending + paid));
        // The first week is paid, the rest is owed.
        QVERIFY(month->paidAmount > 0);
        QVERIFY(month->pendingAmount > 0);
        // A day asked alone holds less than the month.
        const std::optional<StaffEarningSummaryResponse> day =
            summary(fee, std::nullopt, monthEnd, monthEnd);
        QVERIFY(day);
        QVERIFY(day->total < month->total);
        // The last day lies in the part of the month still owed, so nothing on it may be paid yet.
        QVERIFY(day->paidAmount == 0);
        // Reading both periods must not have produced a message for the user.
        QVERIFY(_snackbar->custom.isEmpty());
    }

    // One employee's line and records agree: every record not voided counts once.
    void oneEmployeesLineAndRecords_data() { addKinds(); }
    void oneEmployeesLineAndRecords() {
        QFETCH(bool, fee);
        const std::optional<StaffEarningSummaryResponse> ana = summary(fee, 2);
        QVERIFY(ana);
        // A question about one employee still comes back as a list, now with a single line.
        QCOMPARE(ana->summary.size(), 1);
        const StaffEarningSummary& line = ana->summary.first();
        QCOMPARE(line.employeeId, qint64(2));
        const QList<QPair<StaffEarningRecord, double>> list = records(fee, 2);
        QVERIFY(!list.isEmpty());
        // Builds from the records what the summary line claims: the number of orders and the
        // amount still owed.
        qint64 counted = 0;
        double pending = 0;
        for (const auto& [record, amount] : list) {
            QCOMPARE(record.employeeId, qint64(2));
            // Both ends of the period belong to it, so a record made on the first or on the tenth
            // is accepted.
            QVERIFY(record.createdAt.date() >= QDate(2024, 5, 1));
            QVERIFY(record.createdAt.date() <= QDate(2024, 5, 10));
            // Voided records are skipped before anything is added, so they count neither as orders
            // nor as money.
            if (record.isVoided()) continue;
            ++counted;
            // Paid records add to the number of orders but not to the owed amount. With one
            // pending and one paid record, the count is 2 and the sum holds only the first amount.
            if (record.isPending()) pending += amount;
        }
        QCOMPARE(line.totalOrders, counted);
        QVERIFY(sameMoney(line.pendingAmount, pending));
    }

    // Marking paid moves the employee's pending amount of the period to paid, and only theirs.
    void markingAnEmployeesPeriodPaid_data() { addKinds(); }
    void markingAnEmployeesPeriodPaid() {
        QFETCH(bool, fee);
        // Copied before the command runs, so that the figures from before can be compared with the
        // new ones.
        const StaffEarningSummary before = summary(fee, 2)->summary.first();
        // Employee 3 serves as the witness: the amount owed to them must be the same after the
        // command.
        const double othersPending = summary(fee, 3)->summary.first().pendingAmount;
        // Without something owed at the start, the checks below would hold even if the command did
        // nothing.
        QVERIFY(before.pendingAmount > 0);
        QVERIFY(fee ? awaitTask(_fees->markPaidBulk(monthStart, monthEnd, 2))
                    : awaitTask(_commissions->markPaidBulk(monthStart, monthEnd, 2)));
        const StaffEarningSummary after = summary(fee, 2)->summary.first();
        QCOMPARE(after.pendingAmount, 0.0);
        // Money only changes sides. If 30 were owed and 70 paid before, then 0 is owed and 100
        // paid after, and the total stays 100.
        QVERIFY(sameMoney(after.paidAmount, before.paidAmount + before.pendingAmount));
        QVERIFY(sameMoney(after.total, before.total));
        // The records must tell the same story as the summary, so none of this employee's may
        // still be pending.
        for (const auto& [record, amount] : records(fee, 2)) {
            // The loop takes both halves of the pair but needs only the record; this keeps the
            // compiler from warning about the other.
            Q_UNUSED(amount);
            QVERIFY(!record.isPending());
        }
        QVERIFY(sameMoney(summary(fee, 3)->summary.first().pendingAmount, othersPending));
    }

    // The command without an employee is refused and changes nothing.
    void markingPaidWithoutAnEmployeeIsRefused() {
        // The amount owed to the whole staff is noted first, so that a partial change to anyone
        // would show.
        const double pending = summary(true, std::nullopt)->pendingAmount;
        // Sent directly through the client, because the request has to lack the employee that the
        // repository calls above pass. The body holds only the period and the method field.
        const Response answer =
            awaitTask(_session.client().postData(AppConstants::serviceFeesMarkPaidBulkUri,
                                                  Json{{"date_from", monthStart.toStdString()},
                                                       {"date_to", monthEnd.toStdString()},
                                                       {"_method", "put"}},
                                                  std::nullopt, false));
        // An answer without a status becomes -1, so a lost connection is not taken for a refusal.
        QCOMPARE(answer.statusCode.value_or(-1), 422);
        QVERIFY(sameMoney(summary(true, std::nullopt)->pendingAmount, pending));
    }

    // What a closed table writes is owed at once, on the day it came.
    void aClosedTablesRecordShowsInTheSummary_data() { addKinds(); }
    void aClosedTablesRecordShowsInTheSummary() {
        QFETCH(bool, fee);
        // If the employee has no line on that day, value(0) gives a default-built one instead of
        // reading past the end of an empty list. Employee 5 was not touched by the marking case.
        const StaffEarningSummary before = summary(fee, 5, monthEnd, monthEnd)->summary.value(0);
        // Both calls save order 99001 at table 12 with a bill of 77.7. The service fee is 10
        // percent of it, which is 7.77, while the commission is a fixed 3.
        const bool saved =
            fee ? awaitTask(_fees->save(5, QStringLiteral("Taxa de serviço"),
                                        QStringLiteral("percent"), 99001, 12, 77.7, 7.77, 10, 120))
                : awaitTask(_commissions->save(QStringLiteral("fixed"), 5, 99001, 12, 3, 3, 77.7));
        QVERIFY(saved);
        const std::optional<StaffEarningSummaryResponse> after =
            summary(fee, 5, monthEnd, monthEnd);
        QVERIFY(after);
        QCOMPARE(after->summary.size(), 1);
        const StaffEarningSummary& line = after->summary.first();
        // The day's line grows by exactly one order and by the amount just saved: 7.77 for the fee
        // or 3 for the commission.
        QCOMPARE(line.totalOrders, before.totalOrders + 1);
        QVERIFY(sameMoney(line.pendingAmount, before.pendingAmount + (fee ? 7.77 : 3)));
        // The checks inside the loop run only for the matching order, so without this flag the
        // case would also pass if the record were missing.
        bool found = false;
        for (const auto& [record, amount] : records(fee, 5))
            if (record.orderId == std::optional<qint64>(99001)) {
                found = true;
                QVERIFY(record.isPending());
                QCOMPARE(record.tableNumber, std::optional<qint64>(12));
            }
        QVERIFY(found);
    }
};

}  // namespace BackendDoubleFeesTest

QTEST_GUILESS_MAIN(BackendDoubleFeesTest::TestBackendDoubleFees)
#include "tst_backend_double_fees.moc"
