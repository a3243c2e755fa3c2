/*
 * Checks which prints the table controller starts after a payment or a payment request, using a
 * recording printer in place of a real one. A fixture opens a floor with an order on table 3, and
 * each data row switches the printer, its guard or the back-end order id. The tests await the
 * command, check the table first, and read the recorder only after settle(), since printing may
 * finish later than the command.
 */
#include <QtTest>

#include "features/table/table_test_support.h"
#include "support/recording_table_printing.h"
#include "support/task_runner.h"

namespace TableControllerPrintingTest {

using namespace TableTestSupport;

namespace {

// A floor of six tables with table 3 holding two lines; with `orderId` the back end's order too.
struct PrintingFloor {
    FloorServer server;
    std::unique_ptr<FloorPc> pc;
    RecordingTablePrinting printing;
    explicit PrintingFloor(std::optional<qint64> orderId, bool withPrinting = true) {
        TableFloorDouble::setFloor(server.backend, 10, floorOfTables(6));
        pc = std::make_unique<FloorPc>(server.backend);
        // The PC keeps a pointer to this struct's own member, so the fixture must stay where it
        // was built. It is set before the first command runs.
        if (withPrinting) pc->printing = &printing;
        awaitTask(ended(pc->controller->loadTablesForCurrentRestaurant()));
        awaitTask(ended(pc->controller->addTableOrder(
            3, order(3, {line(1, 2, 9.5, placedAt(0)), line(2, 1, 4, placedAt(0))}))));
        // Without this call table 3 still has its order, but no back-end id that a print could
        // name.
        if (orderId) pc->controller->confirmOrderCreated(3, *orderId);
    }
    TableController& floor() { return *pc->controller; }
};

// Returns a fresh but equal fee at each call, so the test can pass one in and compare the recorded
// fees with another.
TableFee serviceFee() {
    TableFee fee;
    fee.id = QStringLiteral("servico");
    fee.name = QStringLiteral("Taxa de serviço");
    fee.type = TableFeeType::percent;
    fee.amount = 10;
    return fee;
}

}  // namespace

// The commands after which the floor prints by itself: what reaches the printing, and that a
// print the guard refuses or that has no order to name leaves the floor's own steps as they are.
class TestTableControllerPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A closing needs all three: a printer, the guard's consent and a back-end order id. Each row
    // after the first takes away one of them.
    void aPaidTableIsFreedThenPrintsItsClosing_data() {
        QTest::addColumn<bool>("withPrinting");
        QTest::addColumn<bool>("guardAllows");
        QTest::addColumn<bool>("withOrderId");
        QTest::addColumn<bool>("printed");
        QTest::newRow("the closing prints with the fees charged") << true << true << true << true;
        QTest::newRow("the guard refuses: no closing") << true << false << true << false;
        QTest::newRow("no order on the back end: no closing") << true << true << false << false;
        QTest::newRow("no printing: the table is freed all the same")
            << false << true << true << false;
    }
    void aPaidTableIsFreedThenPrintsItsClosing() {
        QFETCH(bool, withPrinting);
        QFETCH(bool, guardAllows);
        QFETCH(bool, withOrderId);
        QFETCH(bool, printed);
        PrintingFloor f(withOrderId ? std::optional<qint64>(808) : std::nullopt, withPrinting);
        QVERIFY(f.server.ready);
        f.printing.guardAllows = guardAllows;
        const auto table = f.floor().getTable(3);
        // Holding the shared pointer keeps the paid order alive after the table lets go of it; its
        // total is read now for the comparison at the end.
        const std::shared_ptr<TableOrderData> paidOrder = table->currentOrder;
        const double total = paidOrder->total;
        int freedCalls = 0;
        bool freeWhenTold = false;
        // Starts at -1 so that a callback that never ran cannot be mistaken for one that saw 0
        // closings.
        qsizetype closingsWhenTold = -1;
        // Records the state at the moment of the call, which fixes the order of steps: the table
        // is already free and no closing has been printed yet.
        std::function<void()> freed = [&] {
            ++freedCalls;
            freeWhenTold = f.floor().getTable(3)->status == TableStatus::free;
            closingsWhenTold = f.printing.closings.size();
        };
        QVERIFY(awaitTask(ended(f.floor().completePaidTable(table->deepCopy(), paidOrder,
                                                            {serviceFee()}, std::move(freed)))));
        QCOMPARE(freedCalls, 1);
        QVERIFY(freeWhenTold);
        QCOMPARE(closingsWhenTold, 0);
        QVERIFY(!f.floor().getTable(3)->currentOrder);
        QVERIFY(f.pc->settle());
        if (!printed) {
            QVERIFY(f.printing.closings.isEmpty());
            return;
        }
        QCOMPARE(f.printing.closings.size(), 1);
        const RecordingTablePrinting::Closing& closing = f.printing.closings.first();
        QCOMPARE(closing.orderId, qint64(808));
        QCOMPARE(closing.total, total);
        QCOMPARE(closing.fees, QList<TableFee>{serviceFee()});
        // Closings and other prints are recorded in separate lists, so this shows that no bill
        // came out along with the closing.
        QVERIFY(f.printing.printed.isEmpty());
    }

    // The bill needs the switch, the guard's consent and a back-end order id. An empty list means
    // nothing was printed.
    void aPaymentRequestPrintsTheBillWhereItsSwitchSaysSo_data() {
        QTest::addColumn<bool>("billByItself");
        QTest::addColumn<bool>("guardAllows");
        QTest::addColumn<bool>("withOrderId");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("switch on") << true << true << true << QStringList{"bill 808 fees=0"};
        QTest::newRow("switch off") << false << true << true << QStringList{};
        QTest::newRow("the guard refuses") << true << false << true << QStringList{};
        QTest::newRow("no order on the back end") << true << true << false << QStringList{};
    }
    void aPaymentRequestPrintsTheBillWhereItsSwitchSaysSo() {
        QFETCH(bool, billByItself);
        QFETCH(bool, guardAllows);
        QFETCH(bool, withOrderId);
        QFETCH(QStringList, printed);
        PrintingFloor f(withOrderId ? std::optional<qint64>(808) : std::nullopt);
        QVERIFY(f.server.ready);
        f.printing.billByItself = billByItself;
        f.printing.guardAllows = guardAllows;
        awaitTask(ended(f.floor().requestPaymentWithBill(3)));
        // Holds in every row: the table waits for payment whether or not a bill is printed.
        QCOMPARE(f.floor().getTable(3)->status, TableStatus::awaitingPayment);
        QVERIFY(f.pc->settle());
        QCOMPARE(f.printing.printed, printed);
    }
};

}  // namespace TableControllerPrintingTest

QTEST_GUILESS_MAIN(TableControllerPrintingTest::TestTableControllerPrinting)
#include "tst_table_controller_printing.moc"
