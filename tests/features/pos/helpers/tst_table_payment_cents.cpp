#include <QtTest>

#include "features/pos/table_payment_fixture.h"
#include "features/print_job/helpers/table_receipt_input_builder.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/table/helpers/table_order_rules.h"

namespace TablePaymentCentsTest {

// A table's bill counted in cents from its lines to the sheet, the booking and the printed bill,
// against the double's POS endpoints.
class TestTablePaymentCents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A bill in cents: each line rounded where its discount is worked out, the service fee rounded
    // where it is worked out, and the sheet, the booking and the printed bill carry the same
    // cents. Each row is a bill where cutting the fractions and rounding them differ.
    void everyFigureOfABillIsTheSameCents_data() {
        // Lines as {quantity, list price, discounted unit price}.
        QTest::addColumn<QList<QList<double>>>("lines");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("printedFee");
        QTest::addColumn<QString>("printedTotal");
        QTest::newRow("10,5 % off a coxinha, a juice and the service")
            << QList<QList<double>>{{1, 23.90, 23.90 * 0.895}, {1, 27.90, 27.90}} << "100,00"
            << 49.29 << 4.93 << 54.22 << 45.78 << "R$ 4,93"
            << "R$ 54,22";
        QTest::newRow("three at 12,5 % off and the service")
            << QList<QList<double>>{{3, 7.90, 7.90 * 0.875}} << "30,00" << 20.74 << 2.07 << 22.81
            << 7.19 << "R$ 2,07"
            << "R$ 22,81";
    }
    void everyFigureOfABillIsTheSameCents() {
        QFETCH(QList<QList<double>>, lines);
        QFETCH(QString, cash);
        QFETCH(double, subtotal);
        QFETCH(double, fee);
        QFETCH(double, total);
        QFETCH(double, change);
        QFETCH(QString, printedFee);
        QFETCH(QString, printedTotal);
        TablePaymentWorld w;
        const TableFee service =
            w.addFee(QStringLiteral("Taxa de serviço"), TableFeeType::percent, 10, true);
        auto table = TablePaymentData::table(4, 7, 0);
        table->currentOrder->items.clear();
        for (const QList<double>& l : lines)
            table->currentOrder->items.append(
                TablePaymentData::item("Prato", qint64(l.at(0)), l.at(1), std::nullopt, l.at(2)));
        TableOrderRules::recalculateOrderTotals(*table->currentOrder);
        QCOMPARE(table->currentOrder->subtotal, subtotal);
        QCOMPARE(table->currentOrder->total, subtotal);
        w.placeOrder(7, table->currentOrder->total);

        auto model = w.model(7, table);
        QCOMPARE(model->feesTotal(), fee);
        QCOMPARE(model->orderTotal(), total);
        const auto entry = model->addEntry(TablePaymentData::cash());
        QCOMPARE(entry->amount(), total);
        model->setEntryText(entry, cash);
        QCOMPARE(model->change(), change);
        QVERIFY(awaitTask(model->savePartial()));
        const Json body = w.sent("POST", QStringLiteral("/7/partial-payments")).first().json();
        QCOMPARE(body["amount"].get<double>(), total);
        QCOMPARE(body["caixa_split"][0]["amount"].get<double>(), total);
        QCOMPARE(model->accumulatedTroco(), change);

        const QString bill = ReceiptBuilder::buildTableOrderFullReceipt(
            TableReceiptInputBuilder::fees({service}),
            TableReceiptInputBuilder::order(*table->currentOrder), QStringLiteral("7"),
            QStringLiteral("Cantina"), std::nullopt, 48);
        QStringList feeLines;
        QStringList totalLines;
        for (const QString& line : bill.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Taxa de serviço"))) feeLines.append(line);
            if (line.startsWith(QStringLiteral("TOTAL"))) totalLines.append(line);
        }
        QCOMPARE(feeLines.size(), 1);
        QVERIFY2(feeLines.first().endsWith(printedFee), qPrintable(bill));
        QCOMPARE(totalLines.size(), 1);
        QVERIFY2(totalLines.first().endsWith(printedTotal), qPrintable(bill));
    }
};

}  // namespace TablePaymentCentsTest

QTEST_GUILESS_MAIN(TablePaymentCentsTest::TestTablePaymentCents)
#include "tst_table_payment_cents.moc"
