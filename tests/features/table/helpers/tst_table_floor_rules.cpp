/*
 * Checks the figures, texts and colours that the table floor shows, together with the arithmetic
 * and placement of its pocket calculator. Most checks are data driven: a slot ending in _data
 * fills rows, and Qt Test runs the slot of the same name once per row, fetching columns by name.
 * Table cases start from a small fixture that is bent into the wanted state and handed to the
 * rules or to the tile builder. Calculator cases feed a sequence of keys to a new calculator and
 * read what it displays. The expected labels are Portuguese, so the program's texts must be
 * installed before the first check.
 */
#include <QtTest>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "features/table/helpers/pocket_calculator.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/helpers/table_tile_content.h"
#include "support/program_assets.h"
#include "theme/material_icons.h"

namespace TableFloorRulesTest {

namespace {

const QDateTime opened(QDate(2024, 5, 10), QTime(19, 0));

// The order holds one line of quantity 3, which lets tileContent tell units from lines. The total
// is set by hand and is not derived from that line.
RestaurantTableModel table(qint64 number, TableStatus status, bool withOrder = false) {
    RestaurantTableModel t = RestaurantTableModel::freeTable(number);
    t.status = status;
    if (withOrder) {
        auto order = std::make_shared<TableOrderData>();
        auto line = std::make_shared<TableOrderItem>();
        line->quantity = 3;
        order->items = {line};
        order->total = 45.5;
        t.currentOrder = order;
    }
    return t;
}

}  // namespace

// The slots share no mutable fixture: each builds the tables, fees or calculator it needs, so they
// can be run singly or in another order.
class TestTableFloorRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the texts are in place when the first
    // label is compared.
    void initTestCase() { ProgramAssets::installTexts(); }

    void columnsFollowTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The pairs sit on both sides of each limit: 901 gives 6 columns but 900 gives 4, and 601
        // gives 4 but 600 gives 3. The limits themselves belong to the narrower layout.
        QTest::newRow("901") << 901 << 6;
        QTest::newRow("900") << 900 << 4;
        QTest::newRow("601") << 601 << 4;
        QTest::newRow("600") << 600 << 3;
        QTest::newRow("narrow") << 320 << 3;
    }
    void columnsFollowTheWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(TableFloorRules::columnsFor(width), columns);
    }

    void tileElapsedTime_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("just opened") << qint64(0) << "0m";
        QTest::newRow("59 seconds") << qint64(59) << "0m";
        QTest::newRow("59 minutes") << qint64(59 * 60) << "59m";
        QTest::newRow("60 minutes") << qint64(60 * 60) << "1h00m";
        // 125 minutes are 2 hours and 5 minutes, and the minutes are padded to two digits once
        // hours appear.
        QTest::newRow("125 minutes") << qint64(125 * 60) << "2h05m";
        // When the opening stamp lies ahead of the clock, the tile shows the distance without a
        // sign: minus 30 minutes reads as 30m.
        QTest::newRow("30 minutes ahead") << qint64(-30 * 60) << "30m";
    }
    void tileElapsedTime() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TableFloorRules::tileElapsed(opened, opened.addSecs(seconds)), text);
    }

    void summaryDuration_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 seconds") << qint64(59) << "< 1min";
        QTest::newRow("59 minutes") << qint64(59 * 60) << "59min";
        QTest::newRow("2 hours 5 minutes") << qint64(125 * 60) << "2h 5min";
        // A negative duration falls into the under-a-minute text here, unlike the tile, which
        // shows its size.
        QTest::newRow("stamped in the future") << qint64(-600) << "< 1min";
    }
    void summaryDuration() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // The rule takes microseconds, so the seconds of the row are scaled by a million.
        QCOMPARE(TableFloorRules::summaryDuration(seconds * 1'000'000), text);
    }

    void feeRows_data() {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("charged");
        // Percent fees are charged on the 80.0 passed below: 10% gives 8.0 and 12.5% gives 10.0. A
        // value fee charges its amount whatever the base and shows no rate in its label.
        QTest::newRow("whole rate") << true << 10.0 << "Serviço (10%)" << 8.0;
        QTest::newRow("fractional rate") << true << 12.5 << "Serviço (12.5%)" << 10.0;
        QTest::newRow("value fee") << false << 5.0 << "Serviço" << 5.0;
    }
    void feeRows() {
        QFETCH(bool, percent);
        QFETCH(double, amount);
        QFETCH(QString, label);
        QFETCH(double, charged);
        TableFee fee;
        fee.name = QStringLiteral("Serviço");
        fee.type = percent ? TableFeeType::percent : TableFeeType::value;
        fee.amount = amount;
        QCOMPARE(TableFloorRules::feeRowLabel(fee), label);
        QCOMPARE(TableFloorRules::feeRowAmount(fee, 80.0), charged);
    }

    void smallRules() {
        // 0.7 of 255 is 178.5, which is rounded up to 179 and not cut to 178.
        QCOMPARE(TableFloorRules::alphaFor(0.7), 179);
        // The text starts with a space because it is meant to follow a number. Only 1 takes the
        // singular, so zero reads as plural.
        QCOMPARE(TableFloorRules::productCountText(1), QStringLiteral(" produto"));
        QCOMPARE(TableFloorRules::productCountText(0), QStringLiteral(" produtos"));
        // Half a cent is treated as nothing paid, and one cent is the smallest amount tested that
        // shows. The tile's paid line follows the same limit in paidLineAndWaiterTick.
        QVERIFY(!TableFloorRules::showsPaidAmount(0.005));
        QVERIFY(TableFloorRules::showsPaidAmount(0.01));
        QCOMPARE(TableFloorRules::statusLabel(TableStatus::cancelled), QStringLiteral("CANCELADO"));
    }

    // An order whose sync failed cannot be closed: its lines would leave the table with no
    // record on the back end.
    void closingWaitsForTheOrderToReachTheServer() {
        RestaurantTableModel t = table(7, TableStatus::awaitingPayment, true);
        // An empty optional means that the table may be closed; a value holds the reason to show
        // the user.
        QVERIFY(!TableFloorRules::closingRefusal(t));
        t.syncError = QStringLiteral("Falha ao criar o pedido no servidor — reenvie pela mesa.");
        const std::optional<QString> refusal = TableFloorRules::closingRefusal(t);
        QVERIFY(refusal);
        QVERIFY(refusal->contains(QStringLiteral("mesa 7")));
        QVERIFY(refusal->contains(QStringLiteral("reenvie")));
    }

    void tileContent_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("groupBadge");
        QTest::addColumn<bool>("memberLabel");
        QTest::newRow("free") << 0 << 0xFF4CAF50u << MaterialIcons::checkCircleOutline << "4"
                              << false << false;
        // The table is occupied, yet membership of a group decides colour and icon. The top byte
        // 0xB3 is 179, the alpha that smallRules expects for 0.7.
        QTest::newRow("group member, whatever its status")
            << 1 << 0xB39C27B0u << MaterialIcons::link << "4" << true << true;
        QTest::newRow("group leader keeps its colour")
            << 2 << 0xFFF44336u << MaterialIcons::localDining << "4" << true << false;
        QTest::newRow("walk-in before the server knows it")
            << 3 << 0xFFF44336u << MaterialIcons::receiptLong << "Novo" << false << false;
        QTest::newRow("walk-in with its order id")
            << 4 << 0xFFF44336u << MaterialIcons::receiptLong << "#812" << false << false;
    }
    // The kind picks the state: 0 is a free table, 1 a group member, 2 a group leader, 3 a walk-in
    // and 4 a walk-in with an order id. Every kind except 0 is occupied and has an order.
    void tileContent() {
        QFETCH(int, kind);
        QFETCH(quint32, colour);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(bool, groupBadge);
        QFETCH(bool, memberLabel);
        RestaurantTableModel t =
            table(4, kind == 0 ? TableStatus::free : TableStatus::occupied, kind != 0);
        if (kind == 1) t.groupedWithTableId = 1;
        if (kind == 2) t.groupedTableIds = {5};
        if (kind >= 3) {
            // A walk-in has no table number to show, so its title comes from the order id: "Novo"
            // while there is none, then "#812".
            t.id = -1;
            t.number = 0;
            t.isAvulso = true;
            t.clienteAvulso = QStringLiteral("Rita");
        }
        if (kind == 4) t.orderId = 812;
        const TableTileContent c = TableTileContent::of(t, 0, false);
        QCOMPARE(c.colour, colour);
        QCOMPARE(c.icon, icon);
        QCOMPARE(c.title, title);
        QCOMPARE(c.groupBadge, groupBadge);
        QCOMPARE(c.memberLabel, memberLabel);
        QCOMPARE(c.showsOrder, kind != 0);
        if (kind == 1) QCOMPARE(c.label, QStringLiteral("Agrupada"));
        if (kind >= 3) QCOMPARE(c.customer, QStringLiteral("Rita"));
        // One line of quantity 3 reads as three items, so the tile counts units and not lines.
        if (kind != 0) QCOMPARE(c.itemsLine, QStringLiteral("3 itens"));
    }

    void paidLineAndWaiterTick() {
        RestaurantTableModel t = table(2, TableStatus::awaitingPayment, true);
        // 12 has been paid, but the table has no order id yet, so no paid line appears. Once the
        // id is set, the amount alone decides.
        QVERIFY(!TableTileContent::of(t, 12, true).paidLine);
        t.orderId = 90;
        QVERIFY(!TableTileContent::of(t, 0.005, false).paidLine);
        QVERIFY(TableTileContent::of(t, 0.01, false).paidLine->startsWith(QStringLiteral("Pago ")));
        QVERIFY(TableTileContent::of(t, 0, true).waiterBadge);
        t.status = TableStatus::occupied;
        // The same waiter flag is passed as before; the badge goes because the table is no longer
        // awaiting payment.
        QVERIFY(!TableTileContent::of(t, 0, true).waiterBadge);
        t.syncError = QStringLiteral("x");
        QCOMPARE(TableTileContent::of(t, 0, false).syncError, QStringLiteral("x"));
    }

    void calculatorKeySequences_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expression");
        // Splits on spaces, so each key stays whole even where it takes several UTF-8 bytes, as ÷,
        // × and ⌫ do. A number of two digits is therefore written as two keys.
        auto keys = [](const char* sequence) {
            return QString::fromUtf8(sequence).split(QLatin1Char(' '));
        };
        // A second operator does not add up what came before it: the 3 on display becomes the new
        // left side, and the 5 expected is 3 + 2.
        QTest::newRow("no precedence") << keys("5 + 3 + 2 =") << "5"
                                       << "";
        QTest::newRow("whole result") << keys("5 + 3 =") << "8"
                                      << "";
        QTest::newRow("negative") << keys("3 - 5 =") << "-2"
                                  << "";
        QTest::newRow("two decimals") << keys("1 0 ÷ 3 =") << "3.33"
                                      << "";
        // Binary doubles give slightly more than 0.3, so the result is not whole and is shown with
        // two decimals. Whole results such as 2.5 × 2 drop them.
        QTest::newRow("0.1 + 0.2") << keys("0 , 1 + 0 , 2 =") << "0.30"
                                   << "";
        QTest::newRow("2.5 × 2") << keys("2 , 5 × 2 =") << "5"
                                 << "";
        QTest::newRow("division by zero") << keys("7 ÷ 0 =") << "Erro"
                                          << "";
        QTest::newRow("0 ÷ 0") << keys("0 ÷ 0 =") << "Erro"
                               << "";
        QTest::newRow("pending operator shown") << keys("1 2 +") << "12"
                                                << "12 +";
        QTest::newRow("comma twice") << keys("1 , , 5") << "1.5"
                                     << "";
        QTest::newRow("back on 0.") << keys("0 , ⌫ ⌫") << "0"
                                    << "";
        QTest::newRow("back to one char") << keys("9 ⌫") << "0"
                                          << "";
        QTest::newRow("comma after operator, then a digit") << keys("4 + , 7") << "7"
                                                            << "4 +";
        // After an operator the old 4 is still on display and the comma is added to it, giving
        // "4."; a digit then replaces the whole display, which is why the row above ends in 7.
        QTest::newRow("comma after operator") << keys("4 + ,") << "4."
                                              << "4 +";
        // A result does not start a new entry: the 2 is appended to the 8 on display.
        QTest::newRow("digits after the result") << keys("5 + 3 = 2") << "82"
                                                 << "";
        QTest::newRow("equals with nothing pending") << keys("5 + 3 = =") << "8"
                                                     << "";
        // The 5 joins the error text, which counts as 0 when + takes it as the left side, so the
        // last sum is 0 + 1.
        QTest::newRow("Erro counts as 0") << keys("1 ÷ 0 = 5 + 1 =") << "1"
                                          << "";
        QTest::newRow("clear") << keys("1 + 2 C") << "0"
                               << "";
    }
    void calculatorKeySequences() {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QFETCH(QString, expression);
        PocketCalculator calculator;
        for (const QString& key : keys) calculator.press(key);
        QCOMPARE(calculator.display(), display);
        QCOMPARE(calculator.expression(), expression);
    }

    void afterErroDigitsAreAppended() {
        PocketCalculator calculator;
        for (const char* key : {"1", "÷", "0", "=", "5"})
            calculator.press(QString::fromUtf8(key));
        QCOMPARE(calculator.display(), QStringLiteral("Erro5"));
        // Text that is not a number is worth 0 instead of failing, which lets the calculator go on
        // after an error.
        QCOMPARE(PocketCalculator::valueOf(calculator.display()), 0.0);
    }

    void panelStaysInsideTheWindow_data() {
        QTest::addColumn<QPointF>("stored");
        QTest::addColumn<QPointF>("drawn");
        QTest::newRow("inside") << QPointF(20, 200) << QPointF(20, 200);
        // The 220 × 340 panel in a 1000 × 800 window can start at most at 1000 - 220 = 780 and 800
        // - 340 = 460, so both coordinates are pulled back to those limits.
        QTest::newRow("dragged past the right and bottom")
            << QPointF(950, 700) << QPointF(780, 460);
        QTest::newRow("dragged past the left and top") << QPointF(-40, -10) << QPointF(0, 0);
    }
    void panelStaysInsideTheWindow() {
        QFETCH(QPointF, stored);
        QFETCH(QPointF, drawn);
        QCOMPARE(PocketCalculator::panelPosition(stored, QSize(1000, 800), QSize(220, 340)), drawn);
    }
};

}  // namespace TableFloorRulesTest

QTEST_GUILESS_MAIN(TableFloorRulesTest::TestTableFloorRules)
#include "tst_table_floor_rules.moc"
