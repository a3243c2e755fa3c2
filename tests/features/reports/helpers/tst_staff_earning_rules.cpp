/*
 * Checks how the commission and service-fee reports word, label and sum their figures, without a
 * network or files. Records of either kind are parsed from JSON and turned by staffEarningEntries
 * into one common entry type, from which the header's sums are then taken; questions, periods and
 * names are built directly by StaffEarningTexts. The two kinds treat rates and statuses
 * differently, so many rows expect one result for each. Money texts depend on the configuration
 * that init installs before every row and cleanup removes.
 */
#include <QtTest>

#include "features/employee/domain/models/employee_model.h"
#include "features/reports/helpers/staff_earning_entries.h"
#include "features/reports/helpers/staff_earning_export.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "support/splash_config_fixture.h"
#include "util/json.h"

namespace StaffEarningRulesTest {

namespace {

// Shares its shape with fee() below; the type returned is what picks the overload of
// staffEarningEntries.
CommissionRecord commission(const char* json) {
    return CommissionRecord::fromJson(Json::parse(json));
}

ServiceFeeRecord fee(const char* json) {
    return ServiceFeeRecord::fromJson(Json::parse(json));
}

// The start lies at midnight and the end within a day, so the period texts must leave the time
// out.
const QDateTime march1(QDate(2025, 3, 1), QTime(0, 0));
const QDateTime march15(QDate(2025, 3, 15), QTime(18, 30));

}  // namespace

// How the commission and service-fee reports and their details word, label and sum what they
// show, in the configured money format ("R$" before the amount).
class TestStaffEarningRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Needed before any amount is turned into text: it sets the sign, its side and the two
    // decimals that "R$ 5.00" shows.
    void init() {
        installSplashConfig(moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
    }
    void cleanup() { Get::reset(); }

    void theRateLabels_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("isFee");
        QTest::addColumn<QString>("label");
        // The value arrives as the text "10.00", yet its empty decimals are dropped: the number
        // decides, not its spelling.
        QTest::newRow("a whole percentage")
            << QByteArray(
                   R"({"id":1,"employee_id":7,"commission_type":"percentage","commission_value":"10.00"})")
            << false << "10% do total";
        // Commissions show 2.5 as "2.50%", while the fee rate further down shows 12.5 as "12.5%".
        // The two formats are separate and must not be merged.
        QTest::newRow("a fraction gets two decimals")
            << QByteArray(
                   R"({"id":1,"employee_id":7,"commission_type":"percentage","commission_value":2.5})")
            << false << "2.50% do total";
        QTest::newRow("a fixed commission")
            << QByteArray(
                   R"({"id":1,"employee_id":7,"commission_type":"fixed","commission_value":"3.00"})")
            << false << "Valor fixo";
        // Only "percentage" is read as a rate, so the 4 of an unknown type is not shown as 4%.
        QTest::newRow("any other type is fixed")
            << QByteArray(
                   R"({"id":1,"employee_id":7,"commission_type":"bonus","commission_value":4})")
            << false << "Valor fixo";
        // Without a fee_type the rate is taken as a percentage.
        QTest::newRow("a whole fee rate")
            << QByteArray(R"({"id":1,"employee_id":7,"fee_rate":"10.00"})") << true
            << "Taxa (10% do total)";
        QTest::newRow("a fee rate gets one decimal")
            << QByteArray(R"({"id":1,"employee_id":7,"fee_type":"percent","fee_rate":12.5})")
            << true << "Taxa (12.5% do total)";
        // The 5.00 is an amount here and no rate, so the label leaves the number out.
        QTest::newRow("a fixed fee")
            << QByteArray(R"({"id":1,"employee_id":7,"fee_type":"value","fee_rate":"5.00"})")
            << true << "Taxa (Valor fixo)";
    }
    void theRateLabels() {
        QFETCH(QByteArray, record);
        QFETCH(bool, isFee);
        QFETCH(QString, label);
        // The rate stands in different places: a fee carries it in the label of the amount, a
        // commission in the value of the second column, whose label is the fixed "Tipo".
        if (isFee) {
            const StaffEarningEntry entry =
                staffEarningEntries(QList<ServiceFeeRecord>{fee(record.constData())}).first();
            QCOMPARE(entry.amountLabel, label);
            QCOMPARE(entry.secondLabel, QStringLiteral("Seus itens"));
        } else {
            const StaffEarningEntry entry =
                staffEarningEntries(QList<CommissionRecord>{commission(record.constData())})
                    .first();
            QCOMPARE(entry.secondValue, label);
            QCOMPARE(entry.secondLabel, QStringLiteral("Tipo"));
            QCOMPARE(entry.amountLabel, QStringLiteral("Comissão"));
        }
    }

    void theTitleAndTheStateOfARecord_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("title");
        // States are passed as plain int, which spares the enum a registration as a column type.
        QTest::addColumn<int>("commissionState");
        QTest::addColumn<int>("feeState");
        using S = StaffEarningEntry::State;
        // Table and order are both given; the table makes the title and the order number is not
        // shown.
        QTest::newRow("a table wins over its order")
            << QByteArray(R"("table_number":4,"order_id":12,"status":"paid")") << "Mesa 4"
            << int(S::paid) << int(S::paid);
        // A record without a status counts as pending for both kinds.
        QTest::newRow("an order without a table")
            << QByteArray(R"("order_id":12)") << "Pedido #12" << int(S::pending) << int(S::pending);
        // The one row where the kinds differ: a commission knows the voided state, while a voided
        // fee is drawn as pending.
        QTest::newRow("neither") << QByteArray(R"("status":"voided")") << "Venda avulsa"
                                 << int(S::voided) << int(S::pending);
        QTest::newRow("a status nobody names is drawn pending")
            << QByteArray(R"("status":"estornado")") << "Venda avulsa" << int(S::pending)
            << int(S::pending);
    }
    void theTitleAndTheStateOfARecord() {
        QFETCH(QByteArray, fields);
        QFETCH(QString, title);
        QFETCH(int, commissionState);
        QFETCH(int, feeState);
        // The row's fields are spliced in behind a trailing comma, so they must be bare pairs
        // without braces and never empty. Both kinds read the same object and ignore what is not
        // theirs.
        const QByteArray common =
            R"({"id":1,"employee_id":7,"commission_type":"fixed",)" + fields + "}";
        const StaffEarningEntry c =
            staffEarningEntries(QList<CommissionRecord>{commission(common.constData())}).first();
        const StaffEarningEntry f =
            staffEarningEntries(QList<ServiceFeeRecord>{fee(common.constData())}).first();
        QCOMPARE(c.title, title);
        QCOMPARE(f.title, title);
        QCOMPARE(int(c.state), commissionState);
        QCOMPARE(int(f.state), feeState);
    }

    // Every record counts in "Mesas"; an amount counts only under the status the back end wrote,
    // so a voided fee drawn as pending is in no sum, nor a status nobody names.
    void theHeaderSumsByStatus() {
        // The five fees cover no status, pending, paid, voided and an unknown one. Their amounts
        // all differ, so a fee counted in the wrong sum shows in the result.
        const QList<ServiceFeeRecord> fees{
            fee(R"({"id":1,"employee_id":7,"fee_amount":"4.10"})"),
            fee(R"({"id":2,"employee_id":7,"fee_amount":"2.20","status":"pending"})"),
            fee(R"({"id":3,"employee_id":7,"fee_amount":"5.00","status":"paid",
                    "paid_at":"2025-03-03 10:00:00","created_at":"2025-03-02 21:15:00"})"),
            fee(R"({"id":4,"employee_id":7,"fee_amount":"9.99","status":"voided"})"),
            fee(R"({"id":5,"employee_id":7,"fee_amount":"1.00","status":"estornado"})")};
        const QList<StaffEarningEntry> entries = staffEarningEntries(fees);
        // The state of an entry would not be enough for these sums: the fees of 9.99 and 1.00 are
        // both drawn pending, yet neither is in the pending sum.
        const StaffEarningSums sums = staffEarningSums(entries);
        QCOMPARE(sums.count, 5);
        // 4.10 without a status plus 2.20 pending. QCOMPARE allows doubles a tiny relative
        // difference, which such a sum of fractions needs.
        QCOMPARE(sums.pending, 6.3);
        QCOMPARE(sums.paid, 5.0);
        // The voided fee is summed under its own status; the 1.00 of the unknown status appears in
        // the count alone.
        QCOMPARE(sums.voided, 9.99);
        // The creation keeps its time of day while the payment below shows only its date.
        QCOMPARE(entries[2].createdAt, QStringLiteral("02/03/2025 21:15"));
        QCOMPARE(entries[2].paidAt, std::optional<QString>(QStringLiteral("03/03/2025")));
        QCOMPARE(entries[2].amountText, QStringLiteral("R$ 5.00"));
        // Without a paid_at there is no value at all, not an empty text.
        QVERIFY(!entries[0].paidAt);
    }

    // The whole sentences are spelt out because the kinds differ in gender and number ("pagos" and
    // "pago", "todas as comissões" and "toda a taxa"), so no shared pattern would fit both.
    void theQuestionsAndMessages_data() {
        QTest::addColumn<bool>("isFee");
        QTest::addColumn<QString>("markPaid");
        QTest::addColumn<QString>("markAll");
        QTest::addColumn<QString>("paid");
        QTest::newRow("commission")
            << false
            << "Marcar R$ 1,234.50 de comissão de Ana como pagos?\n\nPeríodo: 01/03/25 – 15/03/25"
            << "Marcar todas as comissões pendentes de Ana como pagas?\n\nValor: R$ 1,234.50"
            << "Comissão de Ana marcada como paga.";
        QTest::newRow("service fee")
            << true
            << "Marcar R$ 1,234.50 de taxa de Ana como pago?\n\nPeríodo: 01/03/25 – 15/03/25"
            << "Marcar toda a taxa pendente de Ana como paga?\n\nValor: R$ 1,234.50"
            << "Taxa de Ana marcada como paga.";
    }
    void theQuestionsAndMessages() {
        QFETCH(bool, isFee);
        QFETCH(QString, markPaid);
        QFETCH(QString, markAll);
        QFETCH(QString, paid);
        const StaffEarningLook& look =
            isFee ? StaffEarningLook::serviceFee() : StaffEarningLook::commission();
        StaffEarningSummary line;
        line.employeeName = QStringLiteral("Ana");
        // Above a thousand, so that the texts also show the separator: 1234.5 reads "R$ 1,234.50".
        line.pendingAmount = 1234.5;
        const StaffEarningTexts::Question asked =
            StaffEarningTexts::markPaidQuestion(look, line, march1, march15);
        QCOMPARE(asked.title, QStringLiteral("Marcar como pago"));
        QCOMPARE(asked.text, markPaid);
        // Takes the name and the amount instead of a summary line and names no period, since it
        // asks about everything pending.
        const StaffEarningTexts::Question all =
            StaffEarningTexts::markAllQuestion(look, QStringLiteral("Ana"), 1234.5);
        QCOMPARE(all.title, QStringLiteral("Marcar tudo como pago"));
        QCOMPARE(all.text, markAll);
        QCOMPARE(StaffEarningTexts::paidMessage(look, QStringLiteral("Ana")), paid);
    }

    void thePeriodsAndTheFilterNames_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("label");
        QTest::newRow("both names") << "Ana"
                                    << "Lima"
                                    << "Ana Lima";
        // The blanks around the name are trimmed, and the missing last name leaves no trailing
        // space.
        QTest::newRow("no last name") << " Ana "
                                      << ""
                                      << "Ana";
        QTest::newRow("no first name") << ""
                                       << "Lima"
                                       << "Lima";
    }
    void thePeriodsAndTheFilterNames() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, label);
        EmployeeModel employee;
        // An empty column leaves the field at its default, so the label is tested with a name that
        // was not set.
        if (!first.isEmpty()) employee.fName = first;
        if (!last.isEmpty()) employee.lName = last;
        QCOMPARE(StaffEarningTexts::employeeLabel(employee), label);
        // These two do not depend on the row. The chip shortens the year to two digits and uses a
        // dash; the export writes four digits and "a".
        QCOMPARE(StaffEarningTexts::periodChip(march1, march15),
                 QStringLiteral("01/03/25 – 15/03/25"));
        QCOMPARE(StaffEarningTexts::exportPeriod(march1, march15),
                 QStringLiteral("01/03/2025 a 15/03/2025"));
    }

    // The TOTAL row sums tables and sales over the lines, and takes the three amounts from the
    // back end's totals, which here say otherwise than the lines.
    void theTotalRowTakesTheBackEndsTotals() {
        // The last argument names the key of the total, here the commission's. The lines alone
        // would give 15.00 pending, 10.00 paid and 25.00 in total.
        const StaffEarningSummaryResponse summary = StaffEarningSummaryResponse::fromJson(
            Json::parse(R"({"totals":{"pending_amount":"100.00","paid_amount":"50.00",
                                      "total_commission":"150.00"},
                            "summary":[
              {"employee_id":2,"employee_name":"Ana Lima","role_name":"Garçom","total_orders":3,
               "total_order_value":"300.10","pending_amount":"15.00","paid_amount":0,
               "total_commission":"15.00"},
              {"employee_id":9,"employee_name":"Bruno","total_orders":2,
               "total_order_value":199.95,"pending_amount":"0","paid_amount":"10.00",
               "total_commission":"10.00"}]})"),
            "total_commission");
        // These cells are texts with the currency sign, a zero included, while the missing role
        // becomes an empty text and keeps the columns in place.
        QCOMPARE(StaffEarningExport::rowToCells(summary.summary[1]),
                 (QStringList{"Bruno", "", "2", "R$ 199.95", "R$ 0.00", "R$ 10.00", "R$ 10.00"}));
        // 3 + 2 tables and 300.10 + 199.95 in sales are summed; 100.00, 50.00 and 150.00 are taken
        // over as received.
        QCOMPARE(
            StaffEarningExport::totalsToCells(summary),
            (QStringList{"TOTAL", "", "5", "R$ 500.05", "R$ 100.00", "R$ 50.00", "R$ 150.00"}));
    }
};

}  // namespace StaffEarningRulesTest

QTEST_GUILESS_MAIN(StaffEarningRulesTest::TestStaffEarningRules)
#include "tst_staff_earning_rules.moc"
