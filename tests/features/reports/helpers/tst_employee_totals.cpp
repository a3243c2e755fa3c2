/*
 * Tests how commission and service-fee figures are brought together per employee. Compact text
 * lines are turned into JSON and read through the real response and record types, then merged,
 * summed and compared with text or numbers written in the rows. The period's figures are computed
 * from the merged lines, so those tests run through the merge as well. The detail's sums take
 * another path, straight from single records sorted by their status. The sample JSON also carries
 * totals of its own that must not show up in any result.
 */
#include <QtTest>

#include "features/reports/helpers/employee_totals.h"
#include "util/json.h"

namespace EmployeeTotalsTest {

namespace {

// A summary of the lines given as "id name|role|pending|paid", or none for an empty text (the
// request failed).
std::optional<StaffEarningSummaryResponse> summary(const QStringList& lines) {
    // A list holding just "failed" stands for a request without an answer. An empty list is
    // something else: it still builds a response, one with no rows.
    if (lines == QStringList{QStringLiteral("failed")}) return std::nullopt;
    // Starts as an array so that a summary without lines is sent as [] and not as null.
    Json rows = Json::array();
    for (const QString& line : lines) {
        // split() keeps empty parts, so "8|Bruno||3|4" has five parts with an empty role in the
        // third. A line with fewer parts would be read out of bounds.
        const QStringList part = line.split(QLatin1Char('|'));
        // Amounts are sent as texts, as a server may do. The 99 orders and the fee of 9999 are
        // decoys: a merge that picked them up would not match the expected lines.
        rows.push_back(Json{{"employee_id", part[0].toLongLong()},
                            {"employee_name", part[1].toStdString()},
                            {"role_name", part[2].toStdString()},
                            {"pending_amount", part[3].toStdString()},
                            {"paid_amount", part[4].toStdString()},
                            {"total_orders", 99},
                            {"total_fee", "9999"}});
    }
    // The 12345 in the totals is another decoy, showing that the figures come from the rows.
    return StaffEarningSummaryResponse::fromJson(
        Json{{"totals", {{"pending_amount", "12345"}}}, {"summary", rows}}, "total_fee");
}

// A merged line as "id|name|role|commPending|commPaid|feePending|feePaid".
QString written(const EmployeeTotals& line) {
    // QString::number writes a double with up to six significant digits and no trailing zeros, so
    // 5.0 reads "5" and 2.5 stays "2.5". Sample amounts should fit that, or the texts will be
    // rounded.
    return QStringList{QString::number(line.employeeId),
                       line.employeeName,
                       line.roleName,
                       QString::number(line.commPending),
                       QString::number(line.commPaid),
                       QString::number(line.feePending),
                       QString::number(line.feePaid)}
        .join(QLatin1Char('|'));
}

// Only the status and the amount vary, since the sums under test depend on nothing else here.
CommissionRecord commission(const char* status, double amount) {
    return CommissionRecord::fromJson(Json{{"id", 1},
                                           {"employee_id", 7},
                                           {"commission_type", "percentage"},
                                           {"commission_amount", amount},
                                           {"status", status}});
}

// Like commission(), but the amount goes under fee_amount.
ServiceFeeRecord fee(const char* status, double amount) {
    return ServiceFeeRecord::fromJson(
        Json{{"id", 1}, {"employee_id", 7}, {"fee_amount", amount}, {"status", status}});
}

}  // namespace

// The overall summary's arithmetic: one line per employee out of the two summaries, the period's
// figures over the lines, the initials on the cards and the detail's sums of the records.
class TestEmployeeTotals final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMergeByEmployee_data() {
        QTest::addColumn<QStringList>("commissions");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("merged");
        // The side without a line for the employee counts as 0 and does not drop him.
        QTest::newRow("only in the commission summary")
            << QStringList{"7|Ana Lima|Garçom|10|5"} << QStringList{}
            << QStringList{"7|Ana Lima|Garçom|10|5|0|0"};
        QTest::newRow("only in the service-fee summary")
            << QStringList{} << QStringList{"8|Bruno||3|4"} << QStringList{"8|Bruno||0|0|3|4"};
        // Lines are matched by id, so a different spelling of the name does not split the employee
        // in two.
        QTest::newRow("in both: the commission line's name and role")
            << QStringList{"7|Ana Lima|Garçom|10|5"} << QStringList{"7|Ana L.|Cumim|2.5|1"}
            << QStringList{"7|Ana Lima|Garçom|10|5|2.5|1"};
        // Employee 7 has fees alone and keeps the name found there, while 9 is in both and takes
        // the commission's. The order comes from the totals: 20 for the first, 1 + 0 + 1 + 1 = 3
        // for the second.
        QTest::newRow("first met in the fees: the fee line's name")
            << QStringList{"9|Carla|Caixa|1|0"}
            << QStringList{"7|Ana L.|Cumim|20|0", "9|Carla S.|Garçom|1|1"}
            << QStringList{"7|Ana L.|Cumim|0|0|20|0", "9|Carla|Caixa|1|0|1|1"};
        // Repeated ids overwrite and do not add up: 10 and 5 are replaced by 1 and 2, not raised
        // to 11 and 7. The name and the role, however, stay those of the first line.
        QTest::newRow("an id twice in one summary keeps its later amounts")
            << QStringList{"7|Ana Lima|Garçom|10|5", "7|Ana Outra|Caixa|1|2"}
            << QStringList{"7|x|y|3|3", "7|x|y|4|0"} << QStringList{"7|Ana Lima|Garçom|1|2|4|0"};
        // The totals are 1 + 50 = 51, then 30, then 5 + 5 = 10. Sorting by pending amounts alone
        // would put the third employee first.
        QTest::newRow("largest grand total first, pending and paid alike")
            << QStringList{"1|Um||1|0", "2|Dois||0|30", "3|Três||5|5"} << QStringList{"1|Um||0|50"}
            << QStringList{"1|Um||1|0|0|50", "2|Dois||0|30|0|0", "3|Três||5|5|0|0"};
        // All three come to 5. The sort must be stable, with the commission lines met before those
        // found only in the fees.
        QTest::newRow("equal totals keep the order first met")
            << QStringList{"4|Quatro||5|0", "5|Cinco||0|5"} << QStringList{"6|Seis||2|3"}
            << QStringList{"4|Quatro||5|0|0|0", "5|Cinco||0|5|0|0", "6|Seis||0|0|2|3"};
        // One failed request does not hide the other's figures; its amounts are taken as 0.
        QTest::newRow("a failed commission summary")
            << QStringList{"failed"} << QStringList{"8|Bruno||3|4"}
            << QStringList{"8|Bruno||0|0|3|4"};
        QTest::newRow("both failed")
            << QStringList{"failed"} << QStringList{"failed"} << QStringList{};
    }
    void theMergeByEmployee() {
        QFETCH(QStringList, commissions);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, merged);
        QStringList lines;
        for (const EmployeeTotals& line : mergeEmployeeTotals(summary(commissions), summary(fees)))
            lines.append(written(line));
        QCOMPARE(lines, merged);
    }

    // The first row gives 10.10 + 0.10 + 0 + 2 = 12.2 pending and 5 + 1 + 0.20 + 0 = 6.2 paid,
    // together 18.4. Employee 7 is in both summaries and is counted once, which makes three.
    void thePeriodsFigures_data() {
        QTest::addColumn<QStringList>("commissions");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<double>("pending");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("total");
        // The rows must write qsizetype(3) because Qt Test checks that a value has its column's
        // exact type; a plain 3 is an int.
        QTest::addColumn<qsizetype>("employees");
        // The lines' figures, whatever totals the servers sent.
        QTest::newRow("two employees, both kinds")
            << QStringList{"7|Ana|G|10.10|5", "8|Bruno|G|0|0.20"}
            << QStringList{"7|Ana|G|0.10|1", "9|Carla|C|2|0"} << 12.2 << 6.2 << 18.4
            << qsizetype(3);
        // Sums such as 0.1 + 0.2 + 0.7 may miss 1.0 by a rounding error. QCOMPARE allows for that,
        // as it compares doubles with a small relative tolerance.
        QTest::newRow("employees of one kind each")
            << QStringList{"1|a||0.1|0.1", "2|b||0.2|0.2"} << QStringList{"3|c||0.7|0.7"} << 1.0
            << 1.0 << 2.0 << qsizetype(3);
        // The relative tolerance shrinks to nothing at zero, so these sums have to be exactly 0.
        QTest::newRow("nothing") << QStringList{"failed"} << QStringList{"failed"} << 0.0 << 0.0
                                 << 0.0 << qsizetype(0);
    }
    void thePeriodsFigures() {
        QFETCH(QStringList, commissions);
        QFETCH(QStringList, fees);
        QFETCH(double, pending);
        QFETCH(double, paid);
        QFETCH(double, total);
        QFETCH(qsizetype, employees);
        const EmployeeTotalsSums sums =
            sumEmployeeTotals(mergeEmployeeTotals(summary(commissions), summary(fees)));
        QCOMPARE(sums.pending, pending);
        QCOMPARE(sums.paid, paid);
        QCOMPARE(sums.total, total);
        // "Total do período" is "A receber" plus "Já pago".
        QCOMPARE(sums.total, sums.pending + sums.paid);
        QCOMPARE(sums.employees, employees);
    }

    void theInitials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Only the first two words count, and their letters are made capitals: "ana maria souza"
        // gives "AM" without the S.
        QTest::newRow("three words give the first two") << "ana maria souza"
                                                        << "AM";
        QTest::newRow("two words") << "Bruno Costa"
                                   << "BC";
        QTest::newRow("one word, one letter") << "Carla"
                                              << "C";
        // Runs of blanks must not produce empty words, or the second initial would be lost.
        QTest::newRow("blanks around and between") << "  ana   maria  "
                                                   << "AM";
        // Capitals are formed for accented letters too, and the accent is kept.
        QTest::newRow("an accented first letter") << "élio ávila"
                                                  << "ÉÁ";
        QTest::newRow("empty") << ""
                               << "";
        // A name without any word gives an empty text, the same as an empty name.
        QTest::newRow("blanks only") << "   "
                                     << "";
    }
    void theInitials() {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(employeeInitials(name), initials);
    }

    void theDetailsSums_data() {
        QTest::addColumn<QStringList>("commissions");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QList<double>>("sums");
        // "status amount"; the sums are commission pending and paid, fee pending and paid.
        QTest::newRow("pending and paid of both kinds")
            << QStringList{"pending 10", "paid 5", "pending 2.5"}
            << QStringList{"paid 1.1", "pending 0.9"} << QList<double>{12.5, 5, 0.9, 1.1};
        // Voided amounts disappear from both sides: the 100 and the 7 are gone, leaving 5 paid in
        // commissions and 3 pending in fees.
        QTest::newRow("voided in no sum")
            << QStringList{"voided 100", "paid 5"} << QStringList{"voided 7", "pending 3"}
            << QList<double>{0, 5, 3, 0};
        // An unknown status is not taken as pending by default; its amount is left out.
        QTest::newRow("a status it does not name in no sum")
            << QStringList{"cancelled 9"} << QStringList{"refunded 4"} << QList<double>{0, 0, 0, 0};
        QTest::newRow("commissions only")
            << QStringList{"pending 4"} << QStringList{} << QList<double>{4, 0, 0, 0};
    }
    void theDetailsSums() {
        QFETCH(QStringList, commissions);
        QFETCH(QStringList, fees);
        QFETCH(QList<double>, sums);
        QList<CommissionRecord> commissionRecords;
        // Splits at the first space into status and amount. The buffer behind constData() lives
        // until the end of the whole append expression, long enough for commission() to build its
        // record from it.
        for (const QString& record : commissions)
            commissionRecords.append(commission(record.section(' ', 0, 0).toUtf8().constData(),
                                                record.section(' ', 1).toDouble()));
        QList<ServiceFeeRecord> feeRecords;
        for (const QString& record : fees)
            feeRecords.append(fee(record.section(' ', 0, 0).toUtf8().constData(),
                                  record.section(' ', 1).toDouble()));
        const StaffRecordTotals totals = sumStaffRecords(commissionRecords, feeRecords);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(
            (QList<double>{totals.commPending, totals.commPaid, totals.feePending, totals.feePaid}),
            sums);
        // The expected list is ordered commission pending, commission paid, fee pending, fee paid,
        // so pending is entries 0 and 2 and paid is 1 and 3. In the first row that makes 12.5 +
        // 0.9 = 13.4 and 5 + 1.1 = 6.1.
        QCOMPARE(totals.pending(), sums[0] + sums[2]);
        QCOMPARE(totals.paid(), sums[1] + sums[3]);
        QCOMPARE(totals.grandTotal(), totals.pending() + totals.paid());
    }
};

}  // namespace EmployeeTotalsTest

// QTEST_MAIN chooses the application class by the Qt modules the test is built with, so with the
// GUI module it needs a platform plugin to start.
QTEST_MAIN(EmployeeTotalsTest::TestEmployeeTotals)
#include "tst_employee_totals.moc"
