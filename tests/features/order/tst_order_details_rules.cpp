/*
 * Pins the decisions behind the order details screen: which controls show, the money summary, the
 * time estimate, the table block and the printed texts. Many checks come in pairs: a function
 * ending in _data fills rows, and its partner runs once for each row, builds an order with the
 * helpers at the top, calls the rule and compares the result. Ages are counted from one fixed
 * clock value that is also handed to the time rules, so the day of the run does not matter. The
 * installed message texts are shared by all tests, and init empties them before each row.
 */
#include <QtTest>

#include "common/models/config_model.h"
#include "features/order/helpers/order_details_rules.h"
#include "support/order_test_data.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace OrderDetailsRulesTest {

namespace {

// topBlock and deliveryEstimate get this same value as their "now", so minutesAgo(20) is 20
// minutes old whenever the test runs.
const QDateTime detailsNow(QDate(2026, 3, 10), QTime(14, 0, 0));

// Gives a time in the text form the order's date fields hold. minutesAgo(20) is 2026-03-10
// 13:40:00, and a negative argument lands in the future: minutesAgo(-30) is 14:30:00. In the
// pattern MM is the month and mm the minute; swapped, they would still give text, but for another
// time.
QString minutesAgo(qint64 minutes) {
    return detailsNow.addSecs(-minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Sets just the id, the status and the type. Each test then adds the fields its rule reads, so a
// changed result can be traced to the field that was added.
OrderModel detailsOrder(const QString& status, const QString& type) {
    OrderModel o;
    o.id = 123;
    o.orderStatus = OrderTestData::statusValue(status);
    o.orderType = OrderTestData::typeValue(type);
    return o;
}

OrderDetailsModel lineFrom(const char* text) {
    const std::optional<Json> parsed = json::parse(text);
    // json::parse reports bad text as an empty optional. The throw stops the test here, before
    // *parsed would read a value that is not there.
    if (!parsed) throw std::runtime_error("test JSON");
    return OrderDetailsModel::fromJson(*parsed);
}

// Puts the texts under the fallback locale's key and then makes that locale the current one, so
// that lookups land in this table whatever locale was set before.
void installTexts(QHash<QString, QString> texts) {
    Messages::install({{Messages::fallbackLocale().key(), std::move(texts)}});
    Messages::setLocale(Messages::fallbackLocale());
}

// The three switches are plain bools and easy to swap at a call: inputs(false, false, true) opens
// the photo panel and leaves self delivery and the subscription off.
OrderDetailsInputs inputs(bool selfDelivery, bool subscription, bool photoPanel) {
    OrderDetailsInputs in;
    in.selfDelivery = selfDelivery;
    in.hasSubscriptionModel = subscription;
    in.deliveryPhotoPanelOpen = photoPanel;
    return in;
}

// The rows write a missing value as empty text. Turned into nullopt here, it also makes the
// compare strict: a rule that returned a present but empty text would not match.
std::optional<QString> optText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

// The order details screen's rules, at a fixed "now" and without a window.
class TestOrderDetailsRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test row. Without it the texts installed by statusDotAndText
    // could reach addressDetails, whose rows expect the bare keys.
    void init() { Messages::install({}); }

    // One row per line of the conditions table: the order, the switches, and what must hold.
    void conditions_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("confirmationModel");
        QTest::addColumn<bool>("selfDelivery");
        QTest::addColumn<bool>("confirmedTime");
        QTest::addColumn<bool>("hasDeliveryMan");
        QTest::addColumn<QString>("expected");

        // The letters: S step, A courierAssignable, C showCourier, E editable, X cancellable.
        QTest::newRow("pending delivery, deliveryman confirms, no self delivery")
            << "pending"
            << "delivery"
            << "deliveryman" << false << false << false << "AEX";
        // Differs from the row above only in the self delivery switch, so that switch alone
        // accounts for S and C: AEX becomes SACEX although no delivery man is on the order.
        QTest::newRow("pending delivery, deliveryman confirms, self delivery")
            << "pending"
            << "delivery"
            << "deliveryman" << true << false << false << "SACEX";
        // The deliveryman model does not hold back a take-away order. Against the first row only
        // the type changes: S comes in and A drops out.
        QTest::newRow("pending take-away, deliveryman confirms")
            << "pending"
            << "take_away"
            << "deliveryman" << false << false << false << "SEX";
        // Against the first row only the confirmation model changes, and that brings in S.
        QTest::newRow("pending delivery, restaurant confirms")
            << "pending"
            << "delivery"
            << "restaurant" << false << false << false << "SAEX";
        QTest::newRow("accepted without confirmed time")
            << "accepted"
            << "delivery"
            << "restaurant" << false << false << false << "AEX";
        // The confirmed time is the one difference from the row above: it turns AEX into SAEX, so
        // an accepted order has no step until that time is set.
        QTest::newRow("accepted with confirmed time")
            << "accepted"
            << "delivery"
            << "restaurant" << false << true << false << "SAEX";
        // From this row on E is gone: in this table only pending and accepted orders can be
        // edited.
        QTest::newRow("processing pos with a delivery man")
            << "processing"
            << "pos"
            << "restaurant" << false << false << true << "SACX";
        QTest::newRow("handover delivery without self delivery")
            << "handover"
            << "delivery"
            << "restaurant" << false << false << true << "CX";
        // On the pending order self delivery brought C with it. At handover it brings S alone; in
        // the handover and later rows C goes together with a delivery man.
        QTest::newRow("handover delivery with self delivery")
            << "handover"
            << "delivery"
            << "restaurant" << true << false << false << "SX";
        QTest::newRow("handover take-away") << "handover"
                                            << "take_away"
                                            << "restaurant" << false << false << false << "SX";
        QTest::newRow("picked up") << "picked_up"
                                   << "delivery"
                                   << "restaurant" << true << false << true << "CX";
        QTest::newRow("delivered") << "delivered"
                                   << "delivery"
                                   << "restaurant" << true << false << true << "C";
        // An empty expected text means that all five flags are off. Self delivery is on in this
        // row and still opens nothing once the order is finalized.
        QTest::newRow("finalized") << "finalized"
                                   << "delivery"
                                   << "restaurant" << true << false << false << "";
        QTest::newRow("refund requested stays cancellable")
            << "refund_requested"
            << "delivery"
            << "restaurant" << false << false << false << "X";
        QTest::newRow("failed") << "failed"
                                << "take_away"
                                << "restaurant" << false << false << false << "";
    }
    void conditions() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(QString, confirmationModel);
        QFETCH(bool, selfDelivery);
        QFETCH(bool, confirmedTime);
        QFETCH(bool, hasDeliveryMan);
        QFETCH(QString, expected);

        OrderModel order = detailsOrder(status, type);
        if (confirmedTime) order.confirmed = minutesAgo(3);
        if (hasDeliveryMan) {
            DeliveryMan man;
            man.id = 4;
            order.deliveryMan = man;
        }
        ConfigModel config;
        config.orderConfirmationModel = confirmationModel;
        const OrderDetailsConditions c =
            OrderDetailsRules::conditions(order, &config, inputs(selfDelivery, false, false));
        // The letters are appended in the fixed order S, A, C, E, X, so the expected texts have to
        // keep that order: SACEX can match, SAECX cannot. When a row fails, the one compare shows
        // the state of all five flags.
        QString got;
        if (c.stepAvailable) got += 'S';
        if (c.courierAssignable) got += 'A';
        if (c.showCourier) got += 'C';
        if (c.editable) got += 'E';
        if (c.cancellable) got += 'X';
        QCOMPARE(got, expected);
        // These two results have no letter, so they are compared separately. selfDelivery is
        // handed through from the inputs; restaurantConfirms is false just for the deliveryman
        // model.
        QCOMPARE(c.selfDelivery, selfDelivery);
        QCOMPARE(c.restaurantConfirms, confirmationModel != "deliveryman");
    }

    void conditionsOfTheRest() {
        // No order: everything is false, whatever the switches say.
        QCOMPARE(OrderDetailsRules::conditions(std::nullopt, nullptr, inputs(true, true, true)),
                 OrderDetailsConditions{});
        // Without a configuration the restaurant confirms and photos are not asked for.
        OrderModel order = detailsOrder("handover", "delivery");
        OrderDetailsConditions c =
            OrderDetailsRules::conditions(order, nullptr, inputs(false, false, true));
        QVERIFY(c.restaurantConfirms);
        QVERIFY(!c.photoStep);
        ConfigModel config;
        config.dmPictureUploadStatus = true;
        // The photo step needs both the upload setting in the configuration and the open photo
        // panel. The check after this one keeps the setting but passes default inputs, and the
        // step is gone.
        QVERIFY(
            OrderDetailsRules::conditions(order, &config, inputs(false, false, true)).photoStep);
        QVERIFY(!OrderDetailsRules::conditions(order, &config, {}).photoStep);

        // Proof only on a delivered order that has at least one name.
        order = detailsOrder("delivered", "delivery");
        QVERIFY(!OrderDetailsRules::conditions(order, &config, {}).showProof);
        order.orderProof = QStringList();
        QVERIFY(!OrderDetailsRules::conditions(order, &config, {}).showProof);
        order.orderProof = QStringList{"a.png"};
        QVERIFY(OrderDetailsRules::conditions(order, &config, {}).showProof);
        // The proof name stays on the order and only the status changes, so the status by itself
        // is enough to hide the proof. The subscription checks below go on with this same order.
        order.orderStatus = OrderStatus::handover;
        QVERIFY(!OrderDetailsRules::conditions(order, &config, {}).showProof);

        // A subscription needs both the id and the schedule that came with the lines.
        order.subscriptionId = 5;
        QVERIFY(!OrderDetailsRules::conditions(order, &config, {}).isSubscription);
        QVERIFY(OrderDetailsRules::conditions(order, &config, inputs(false, true, false))
                    .isSubscription);
    }

    void moneySummary_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("taxIncluded");
        QTest::addColumn<double>("subtotal");
        // Tips and fee are expected results, not inputs. The test puts 1.0 and 5.0 on the order in
        // every row, so a 0.0 here means that the rule left the amount out.
        QTest::addColumn<double>("tips");
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("total");
        // 2 × 10.00 + 1 × 2.50 add-on; discount 1, tax 0.5, fee 5, coupon 2, tips 1.
        QTest::newRow("delivery") << "delivery" << false << 22.5 << 1.0 << 5.0 << 26.0;
        // Here the tax of 0.5 is not added: 22.5 - 1 + 5 - 2 + 1 = 25.5. The row above adds it and
        // gets 26.0.
        QTest::newRow("tax included") << "delivery" << true << 22.5 << 1.0 << 5.0 << 25.5;
        // Take-away carries no tips and no fee whatever the order holds.
        QTest::newRow("take-away") << "take_away" << false << 22.5 << 0.0 << 0.0 << 20.0;
        // Same sum as for take-away: 22.5 - 1 + 0.5 - 2 = 20.0.
        QTest::newRow("counter") << "pos" << false << 22.5 << 0.0 << 0.0 << 20.0;
    }
    void moneySummary() {
        QFETCH(QString, type);
        QFETCH(bool, taxIncluded);
        QFETCH(double, subtotal);
        QFETCH(double, tips);
        QFETCH(double, fee);
        QFETCH(double, total);

        OrderModel order = detailsOrder("pending", type);
        order.restaurantDiscountAmount = 1.0;
        order.totalTaxAmount = 0.5;
        order.taxStatus = taxIncluded;
        order.deliveryCharge = 5.0;
        order.couponDiscountAmount = 2.0;
        order.dmTips = 1.0;
        const QList<OrderDetailsModel> lines{lineFrom(
            R"({"id": 1, "price": 10.0, "quantity": 2,
                "add_ons": [{"name": "Bacon", "price": 2.5, "quantity": 1}]})")};
        const OrderMoneySummary m = OrderDetailsRules::moneySummary(order, lines);
        // The item gives 10.0 × 2 = 20.0. The add-on counts by its own quantity of 1 and not by
        // the line's 2, which would make it 5.0.
        QCOMPARE(m.itemsPrice, 20.0);
        QCOMPARE(m.addOnsPrice, 2.5);
        QCOMPARE(m.subtotal, subtotal);
        QCOMPARE(m.deliveryManTips, tips);
        QCOMPARE(m.deliveryFee, fee);
        QCOMPARE(m.taxIncluded, taxIncluded);
        QCOMPARE(m.total, total);
    }

    void moneySummaryOfTheRest() {
        OrderModel order = detailsOrder("pending", "delivery");
        order.deliveryCharge = 5.0;
        // Until both the order and its lines are there, everything is 0.
        QCOMPARE(OrderDetailsRules::moneySummary(order, std::nullopt), OrderMoneySummary{});
        QCOMPARE(OrderDetailsRules::moneySummary(std::nullopt, QList<OrderDetailsModel>{}),
                 OrderMoneySummary{});
        // Packaging and the additional charge are added, the referral bonus taken off; a line
        // without add-ons or without a price adds nothing of its own.
        order.extraPackagingAmount = 1.5;
        order.additionalCharge = 2.0;
        order.refBonusAmount = 3.0;
        const QList<OrderDetailsModel> lines{lineFrom(R"({"id": 1, "price": 8.0, "quantity": 3})"),
                                             lineFrom(R"({"id": 2, "quantity": 1})")};
        const OrderMoneySummary m = OrderDetailsRules::moneySummary(order, lines);
        // 8.0 × 3 = 24.0, and the line without a price leaves that as it is. The total below comes
        // to 29.5.
        QCOMPARE(m.subtotal, 24.0);
        QCOMPARE(m.total, 24.0 + 5.0 + 1.5 + 2.0 - 3.0);
        // Nothing is rounded: three lines of 0.1 stay the sum of three doubles.
        const QList<OrderDetailsModel> cents{lineFrom(R"({"id": 3, "price": 0.1, "quantity": 3})")};
        // A counter order with no discount, tax or charge set, so the total is the items price
        // alone.
        QCOMPARE(OrderDetailsRules::moneySummary(detailsOrder("pending", "pos"), cents).total,
                 0.1 * 3.0);
    }

    void topBlockAndEstimate_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        // With -1 taken as "absent", a row cannot ask for a schedule one minute ahead. The row for
        // a future schedule uses -30 instead.
        QTest::addColumn<qint64>("scheduledMinutesAgo");  // -1: no schedule_at
        QTest::addColumn<qint64>("processingTime");       // -1: none
        QTest::addColumn<QString>("deliveryTime");
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("estimate");
        const int none = int(OrderDetailsTopBlock::none);
        const int table = int(OrderDetailsTopBlock::table);
        const int estimate = int(OrderDetailsTopBlock::estimate);
        // The minutes left are the preparation time less the minutes since schedule_at, and the
        // text runs from five below that value up to it: 32 - 20 = 12 gives "7 - 12".
        QTest::newRow("20 min ago, 32 to prepare")
            << "confirmed"
            << "delivery" << qint64(20) << qint64(32) << "" << estimate << "7 - 12";
        // 24 - 20 leaves 4, and five less would be below zero, so the text falls back to "1 - 5".
        // An order that is already late gets the same text.
        QTest::newRow("4 minutes left")
            << "confirmed"
            << "delivery" << qint64(20) << qint64(24) << "" << estimate << "1 - 5";
        // Exactly 5 left still follows the normal rule, 5 - 5 = 0, and gives "0 - 5". This row and
        // the one above mark the two sides of the limit.
        QTest::newRow("5 minutes left")
            << "processing"
            << "take_away" << qint64(20) << qint64(25) << "" << estimate << "0 - 5";
        QTest::newRow("time passed")
            << "handover"
            << "delivery" << qint64(60) << qint64(25) << "" << estimate << "1 - 5";
        // Without a processing time the lower number of "30-40" stands in: 30 - 10 = 20 gives "15
        // - 20". The upper number would give "25 - 30".
        QTest::newRow("the restaurant's delivery time without processing time")
            << "pending"
            << "delivery" << qint64(10) << qint64(-1) << "30-40" << estimate << "15 - 20";
        QTest::newRow("no schedule") << "pending"
                                     << "delivery" << qint64(-1) << qint64(30) << "" << none << "";
        // The schedule lies at 14:30, half an hour after "now". Until that time is reached there
        // is neither a block nor an estimate.
        QTest::newRow("scheduled in the future")
            << "pending"
            << "delivery" << qint64(-30) << qint64(30) << "" << none << "";
        QTest::newRow("delivered") << "delivered"
                                   << "delivery" << qint64(20) << qint64(32) << "" << none << "";
        QTest::newRow("refund request canceled")
            << "refund_request_canceled"
            << "delivery" << qint64(20) << qint64(32) << "" << none << "";
        // The times are those of the first row, yet a counter order gets the table block and no
        // estimate. Once it is canceled, as in the next row, the table block goes too.
        QTest::newRow("open pos order") << "processing"
                                        << "pos" << qint64(20) << qint64(32) << "" << table << "";
        QTest::newRow("cancelled pos order")
            << "canceled"
            << "pos" << qint64(-1) << qint64(-1) << "" << none << "";
    }
    void topBlockAndEstimate() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(qint64, scheduledMinutesAgo);
        QFETCH(qint64, processingTime);
        QFETCH(QString, deliveryTime);
        QFETCH(int, block);
        QFETCH(QString, estimate);

        OrderModel order = detailsOrder(status, type);
        // Set to a time far from the schedule on purpose of the check: counted from creation, the
        // first row would have 32 - 90 minutes left and show "1 - 5" instead of "7 - 12".
        order.createdAt = minutesAgo(90);
        if (scheduledMinutesAgo != -1) order.scheduleAt = minutesAgo(scheduledMinutesAgo);
        if (processingTime != -1) order.processingTime = processingTime;
        QCOMPARE(int(OrderDetailsRules::topBlock(order, detailsNow)), block);
        QCOMPARE(OrderDetailsRules::deliveryEstimate(order, optText(deliveryTime), detailsNow),
                 optText(estimate));
    }

    void unreadableScheduleShowsNoEstimate() {
        OrderModel order = detailsOrder("confirmed", "delivery");
        // Text that is no date counts like a missing schedule: no block, and an empty optional
        // rather than an estimate from some other time.
        order.scheduleAt = "amanhã";
        QCOMPARE(int(OrderDetailsRules::topBlock(order, detailsNow)),
                 int(OrderDetailsTopBlock::none));
        QCOMPARE(OrderDetailsRules::deliveryEstimate(order, std::nullopt, detailsNow),
                 std::optional<QString>());
    }

    void tableBlock() {
        // The group lists table ids while the block shows table numbers: id 7 becomes "Mesa 3" and
        // id 9 "Mesa 4". No table here has the id 42, so the id itself is shown. The order refers
        // to its table by number, so 2 finds the entry with id 5.
        const QList<OrderTableInfo> floor{
            {.id = 5, .number = 2, .groupedTableIds = {7, 9, 42}},
            {.id = 7, .number = 3, .groupedTableIds = {}},
            {.id = 9, .number = 4, .groupedTableIds = {}},
        };
        OrderModel order = detailsOrder("processing", "pos");
        order.tableNumber = 2;
        QCOMPARE(OrderDetailsRules::tableBlock(order, floor),
                 (OrderTableBlock{"Mesa 2", {"Mesa 3", "Mesa 4", "Mesa 42"}}));
        // A table that leads no group, one that the floor does not know, and no number at all.
        order.tableNumber = 3;
        QCOMPARE(OrderDetailsRules::tableBlock(order, floor), (OrderTableBlock{"Mesa 3", {}}));
        order.tableNumber = 8;
        QCOMPARE(OrderDetailsRules::tableBlock(order, floor), (OrderTableBlock{"Mesa 8", {}}));
        order.tableNumber.reset();
        QCOMPARE(OrderDetailsRules::tableBlock(order, floor), (OrderTableBlock{"Mesa ?", {}}));
    }

    void proofPhotosPerRow_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("649") << 649.0 << 3;
        // Five photos fit the widths from 650 up to but not including 1300; on both sides of that
        // range it is three. The rows sit directly at the two limits.
        QTest::newRow("650") << 650.0 << 5;
        QTest::newRow("1299") << 1299.0 << 5;
        QTest::newRow("1300") << 1300.0 << 3;
        QTest::newRow("1920") << 1920.0 << 3;
    }
    void proofPhotosPerRow() {
        QFETCH(double, width);
        QFETCH(int, perRow);
        QCOMPARE(OrderDetailsRules::proofPhotosPerRow(width), perRow);
    }

    void statusDotAndText_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dot");
        QTest::addColumn<QString>("text");
        const int green = int(OrderStatusDot::green);
        QTest::newRow("failed") << "failed" << int(OrderStatusDot::red) << "Falhou";
        QTest::newRow("canceled") << "canceled" << int(OrderStatusDot::red) << "Cancelado";
        // The test installs no text for the three refund statuses, so statusText gives back the
        // status key itself.
        QTest::newRow("refund request canceled")
            << "refund_request_canceled" << int(OrderStatusDot::red) << "refund_request_canceled";
        QTest::newRow("refund requested")
            << "refund_requested" << int(OrderStatusDot::yellow) << "refund_requested";
        QTest::newRow("refunded") << "refunded" << green << "refunded";
        QTest::newRow("pending") << "pending" << green << "Pendente";
    }
    void statusDotAndText() {
        QFETCH(QString, status);
        QFETCH(int, dot);
        QFETCH(QString, text);
        installTexts({{"failed", "Falhou"}, {"canceled", "Cancelado"}, {"pending", "Pendente"}});
        // The dot travels through the row as an int, so the enum result is cast before the
        // compare.
        QCOMPARE(int(OrderDetailsRules::statusDot(OrderTestData::statusValue(status))), dot);
        OrderModel order = detailsOrder(status, "delivery");
        QCOMPARE(OrderDetailsRules::statusText(order), text);
    }

    void deliveredStatusText() {
        installTexts({{"delivered_at", "Entregue em"}});
        OrderModel order = detailsOrder("delivered", "delivery");
        // With no delivered time the label stands alone and keeps the blank that would separate it
        // from the date.
        QCOMPARE(OrderDetailsRules::statusText(order), QStringLiteral("Entregue em "));
        order.delivered = "2026-03-10 13:05:00";
        // No configuration: the twelve-hour clock.
        QCOMPARE(OrderDetailsRules::statusText(order),
                 QStringLiteral("Entregue em 10/03/2026  01:05 PM"));
        // An unreadable time is left out like a missing one; the raw text does not reach the
        // screen.
        order.delivered = "ontem";
        QCOMPARE(OrderDetailsRules::statusText(order), QStringLiteral("Entregue em "));
    }

    void addressDetails_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("house");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("text");
        // No texts are installed in this test, so the labels come out as their keys:
        // street_number, house and floor.
        QTest::newRow("all three") << "Rua A"
                                   << "12"
                                   << "3"
                                   << "street_number: Rua A, house: 12, floor: 3";
        // The separators depend on which parts are there, and the compare is exact. Without a
        // floor a blank ends the text, and road with floor but no house has a blank and no comma
        // between them.
        QTest::newRow("road and house") << "Rua A"
                                        << "12"
                                        << ""
                                        << "street_number: Rua A, house: 12 ";
        QTest::newRow("road only") << "Rua A"
                                   << ""
                                   << ""
                                   << "street_number: Rua A ";
        QTest::newRow("road and floor") << "Rua A"
                                        << ""
                                        << "3"
                                        << "street_number: Rua A floor: 3";
        QTest::newRow("floor only") << ""
                                    << ""
                                    << "3"
                                    << "floor: 3";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void addressDetails() {
        QFETCH(QString, road);
        QFETCH(QString, house);
        QFETCH(QString, floor);
        QFETCH(QString, text);
        DeliveryAddress address;
        address.road = road;
        // An empty column stands for an address without a house, so the field is left unset. Road
        // and floor are set even when empty, which covers the case of empty text as well.
        if (!house.isEmpty()) address.house = house;
        address.floor = floor;
        QCOMPARE(OrderDetailsRules::addressDetails(address), text);
    }

    void itemLineTexts_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("addOns");
        QTest::addColumn<QString>("variations");
        // The number in brackets after an add-on is its quantity. Add-ons are joined by a comma
        // and two blanks, variations and their labels by a comma and one.
        QTest::newRow("two add-ons, two variations")
            << R"({"id": 1, "add_ons": [{"name": "Bacon", "price": 2, "quantity": 1},
                                        {"name": "Queijo", "price": 3, "quantity": 2}],
                  "variation": [{"name": "Tamanho", "values": [{"label": "Grande"}]},
                                {"name": "Borda", "values": [{"label": "Catupiry"},
                                                              {"label": "Cheddar"}]}]})"
            << "Bacon (1),  Queijo (2)"
            << "Tamanho (Grande), Borda (Catupiry, Cheddar)";
        QTest::newRow("a variation without values")
            << R"({"id": 1, "add_ons": [], "variation": [{"name": "Molho", "values": []}]})"
            << ""
            << "Molho ()";
        // The older form carries a type and no values. Only the type of the first entry is shown,
        // so "Fina" does not appear.
        QTest::newRow("the older form")
            << R"({"id": 1, "variation": [{"type": "Grande", "price": 5},
                                          {"type": "Fina", "price": 0}]})"
            << ""
            << "Grande";
        QTest::newRow("nothing") << R"({"id": 1})"
                                 << ""
                                 << "";
    }
    void itemLineTexts() {
        QFETCH(QString, json);
        QFETCH(QString, addOns);
        QFETCH(QString, variations);
        // The bytes made by toUtf8 live until the end of this statement, long enough for lineFrom
        // to parse them. A pointer stored in a variable first would be left dangling.
        const OrderDetailsModel line = lineFrom(json.toUtf8().constData());
        QCOMPARE(OrderDetailsRules::addOnText(line), addOns);
        QCOMPARE(OrderDetailsRules::variationText(line), variations);
    }
};

}  // namespace OrderDetailsRulesTest

// Starts a QCoreApplication without any GUI, so the test needs no display. The .moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(OrderDetailsRulesTest::TestOrderDetailsRules)
#include "tst_order_details_rules.moc"
