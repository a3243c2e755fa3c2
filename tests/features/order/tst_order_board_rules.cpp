/*
 * Checks, at one fixed moment, how orders are labelled, advanced, dated, filtered, counted and
 * placed on the home board and the kanban, and that the chosen view mode is kept in the
 * preferences store. Orders are built by boardOrder, which writes their creation text backwards
 * from boardNow; the same boardNow goes to the rules that depend on time, so the results do not
 * move with the clock. Table-driven checks pair a _data slot with the slot of the same name, while
 * several others change one order step by step, so their statements depend on the earlier ones. TZ
 * is process-wide state, changed by one test and put back before its comparisons.
 */
#include <QtTest>

#include <ctime>

#include "features/home/controllers/home_view_preference_controller.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/profile/domain/models/profile_model.h"
#include "support/order_test_data.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace OrderBoardRulesTest {

namespace {

// Built without a zone, so it is local time. The texts from ago() carry no zone either and are
// read as local time, which keeps both sides of an age calculation in the same zone.
const QDateTime boardNow(QDate(2026, 3, 10), QTime(14, 0, 0));

// Turns an age into the creation text an order carries, to the second and without a zone: ago(600)
// gives "2026-03-10 13:50:00". A negative age lies in the future, so ago(-3600) gives 15:00:00 of
// the same day.
QString ago(qint64 seconds) {
    return boardNow.addSecs(-seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The defaults give a delivery order made ten minutes before boardNow. Customer, address and table
// number are not touched here, so a test that needs them sets them afterwards. createdVia receives
// a value even when via is empty or null; a test that needs it absent has to overwrite it, as
// origins() does.
OrderModel boardOrder(qint64 id, const QString& status, const QString& type = "delivery",
                      const QString& via = "vendor_app", qint64 ageSeconds = 600) {
    OrderModel o;
    o.id = id;
    o.orderStatus = OrderTestData::statusValue(status);
    o.orderType = OrderTestData::typeValue(type);
    o.createdVia = via;
    o.createdAt = ago(ageSeconds);
    return o;
}

QList<qint64> idsOf(const QList<OrderModel>& orders) {
    QList<qint64> ids;
    // An order without an id shows up as -1 instead of being skipped, so the list keeps its length
    // and a missing id makes the comparison fail visibly.
    for (const OrderModel& o : orders) ids.append(o.id.value_or(-1));
    return ids;
}

// Separates "no value" from "empty value": a null QString() becomes nullopt, while "" stays a
// present, empty text. The data rows rely on this, so swapping QString() and "" in a row changes
// the case being tested.
std::optional<QString> opt(const QString& text) {
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

// The home board's and the kanban's rules at a fixed "now".
class TestOrderBoardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers each status with its text and colour. The colour column is uint because QRgb is an
    // unsigned int; a column's type, the type streamed into it and the type named in QFETCH have
    // to agree.
    void statusLabels_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("color");
        QTest::newRow("pending") << "pending"
                                 << "delivery"
                                 << "Aguardando" << 0xFFE07A00u;
        QTest::newRow("accepted") << "accepted"
                                  << ""
                                  << "Aceito" << 0xFF1F6FD0u;
        QTest::newRow("confirmed") << "confirmed"
                                   << ""
                                   << "Confirmado" << 0xFF3B4DB5u;
        QTest::newRow("processing") << "processing"
                                    << ""
                                    << "Em preparo" << 0xFFDD5F0Du;
        // Handover takes its label from the order type. A delivery is ready to be delivered, while
        // take-away and a missing type both read as ready for pickup; the colour is the same in
        // the three rows.
        QTest::newRow("handover delivery") << "handover"
                                           << "delivery"
                                           << "Pronto p/ entrega" << 0xFF00897Bu;
        QTest::newRow("handover take-away") << "handover"
                                            << "take_away"
                                            << "Pronto p/ retirar" << 0xFF00897Bu;
        QTest::newRow("handover no type")
            << "handover" << QString() << "Pronto p/ retirar" << 0xFF00897Bu;
        QTest::newRow("picked_up") << "picked_up"
                                   << ""
                                   << "Saiu p/ entrega" << 0xFF6A3FC0u;
        QTest::newRow("delivered") << "delivered"
                                   << ""
                                   << "Entregue" << 0xFF2E9E4Fu;
        QTest::newRow("finalized") << "finalized"
                                   << ""
                                   << "Finalizado" << 0xFF1F7A44u;
        QTest::newRow("canceled") << "canceled"
                                  << ""
                                  << "Cancelado" << 0xFFD93A2Bu;
        QTest::newRow("failed") << "failed"
                                << ""
                                << "Falhou" << 0xFFC0392Bu;
        QTest::newRow("refund_requested") << "refund_requested"
                                          << ""
                                          << "Reemb. solicitado" << 0xFFD2691Eu;
        QTest::newRow("refund_request_canceled") << "refund_request_canceled"
                                                 << ""
                                                 << "Reemb. cancelado" << 0xFF757575u;
        QTest::newRow("refunded") << "refunded"
                                  << ""
                                  << "Reembolsado" << 0xFF9E9E9Eu;
        // A status the rules do not know is shown by its own raw text on grey, so it stays
        // readable on the board. With no status at all the label is empty, on the same grey.
        QTest::newRow("other") << "on_hold"
                               << ""
                               << "on_hold" << OrderBoardRules::greyColor;
        QTest::newRow("none") << QString() << ""
                              << "" << OrderBoardRules::greyColor;
    }
    void statusLabels() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(uint, color);
        const OrderStatusInfo info = OrderBoardRules::statusInfo(OrderTestData::statusValue(status),
                                                                 OrderTestData::typeValue(type));
        QCOMPARE(info.label, label);
        QCOMPARE(info.color, QRgb(color));
    }

    // Each row is one step of the order's path, chosen from status, type, channel and whether the
    // restaurant delivers itself. A null next means the order cannot be advanced.
    void nextStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("selfDelivery");
        QTest::addColumn<QString>("next");
        // Pending goes straight to confirmed and does not pass through accepted, which itself also
        // leads to confirmed.
        QTest::newRow("pending") << "pending"
                                 << "pos"
                                 << "vendor_app" << false << "confirmed";
        QTest::newRow("accepted") << "accepted"
                                  << "delivery"
                                  << "ifood" << false << "confirmed";
        QTest::newRow("confirmed") << "confirmed"
                                   << "delivery"
                                   << "" << false << "processing";
        QTest::newRow("processing") << "processing"
                                    << "take_away"
                                    << "" << true << "handover";
        // At handover the take-away type decides before the channel and own delivery do: with
        // iFood and own delivery both set, the order still goes to finalized, since nobody carries
        // it out.
        QTest::newRow("handover take-away from iFood") << "handover"
                                                       << "take_away"
                                                       << "ifood" << true << "finalized";
        // An iFood delivery passes through picked_up even when the restaurant delivers itself. The
        // next two rows show that other channels with own delivery skip that step and go directly
        // to delivered.
        QTest::newRow("handover iFood delivery, own delivery") << "handover"
                                                               << "delivery"
                                                               << "ifood" << true << "picked_up";
        QTest::newRow("handover own delivery") << "handover"
                                               << "delivery"
                                               << "catalog_online" << true << "delivered";
        QTest::newRow("handover pos, own delivery") << "handover"
                                                    << "pos"
                                                    << "vendor_app" << true << "delivered";
        QTest::newRow("handover without own delivery") << "handover"
                                                       << "pos"
                                                       << "vendor_app" << false << "picked_up";
        QTest::newRow("picked_up") << "picked_up"
                                   << "delivery"
                                   << "" << false << "delivered";
        // Delivered is the last step for take-away but not for a delivery, which still moves on to
        // finalized. quickActions shows the same difference: its "advance" entry is missing for a
        // delivered take-away order.
        QTest::newRow("delivered delivery") << "delivered"
                                            << "delivery"
                                            << "" << false << "finalized";
        QTest::newRow("delivered take-away") << "delivered"
                                             << "take_away"
                                             << "" << false << QString();
        QTest::newRow("finalized") << "finalized"
                                   << "delivery"
                                   << "" << false << QString();
        QTest::newRow("canceled") << "canceled"
                                  << "delivery"
                                  << "" << false << QString();
        QTest::newRow("no status") << QString() << "delivery"
                                   << "" << false << QString();
    }
    void nextStatus() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(QString, via);
        QFETCH(bool, selfDelivery);
        QFETCH(QString, next);
        // Both sides are compared as text, and QString treats null and empty as equal, so a row
        // without a next status matches whichever of the two statusText returns.
        QCOMPARE(OrderTestData::statusText(OrderBoardRules::nextStatus(
                     OrderTestData::statusValue(status), OrderTestData::typeValue(type), opt(via),
                     selfDelivery)),
                 next);
    }

    // No profile and a profile without restaurants both count as no own delivery. The same two
    // restaurants are then tried in both orders: {other, own} gives false and {own, other} gives
    // true, so a later restaurant that delivers itself does not count.
    void selfDeliveryReadsTheFirstRestaurant() {
        QVERIFY(!OrderBoardRules::isSelfDelivery(std::nullopt));
        ProfileModel profile;
        QVERIFY(!OrderBoardRules::isSelfDelivery(profile));
        Restaurant own;
        own.selfDeliverySystem = 1;
        Restaurant other;
        other.selfDeliverySystem = 0;
        profile.restaurants = QList<Restaurant>{other, own};
        QVERIFY(!OrderBoardRules::isSelfDelivery(profile));
        profile.restaurants = QList<Restaurant>{own, other};
        QVERIFY(OrderBoardRules::isSelfDelivery(profile));
    }

    // A null label means the order gets no origin badge. The pending column is the text of the
    // order's pending time, and vendorCreated tells the rule whether the order was made by the
    // vendor.
    void origins_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("vendorCreated");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("marketplace");
        // A known channel settles the origin by itself: iFood and the online catalogue get their
        // badge although vendorCreated is true and the pending time is empty.
        QTest::newRow("iFood") << "ifood"
                               << "delivery"
                               << "" << true << "iFood" << true;
        QTest::newRow("catalogue") << "catalog_online"
                                   << "pos"
                                   << "" << true << "Catálogo Online" << false;
        QTest::newRow("this app") << "vendor_app"
                                  << "delivery"
                                  << "2026-03-10 13:00:00" << false << QString() << false;
        // Without a channel the origin is inferred. A delivery that has a pending time and was not
        // made by the vendor counts as an online catalogue order. The following rows take away one
        // condition at a time (vendor-made, counter type) and the badge disappears.
        QTest::newRow("unknown channel with pending time")
            << QString() << "delivery"
            << "2026-03-10 13:00:00" << false << "Catálogo Online" << false;
        QTest::newRow("made here") << QString() << "delivery"
                                   << "2026-03-10 13:00:00" << true << QString() << false;
        QTest::newRow("counter order") << QString() << "pos"
                                       << "2026-03-10 13:00:00" << false << QString() << false;
        QTest::newRow("no pending time") << "web"
                                         << "delivery"
                                         << "" << false << QString() << false;
    }
    void origins() {
        QFETCH(QString, via);
        QFETCH(QString, type);
        QFETCH(QString, pending);
        QFETCH(bool, vendorCreated);
        QFETCH(QString, label);
        QFETCH(bool, marketplace);
        OrderModel o = boardOrder(1, "pending", type, via);
        // Replaces the value boardOrder stored, because a null via has to reach the rule as an
        // absent channel and not as a present, empty one.
        o.createdVia = opt(via);
        o.pending = pending;
        const auto info = OrderBoardRules::originInfo(o, vendorCreated);
        // Rows without a badge end here, since there is no info to look into. For the rest,
        // QVERIFY(info) leaves the function on failure, so the dereferences below it run with a
        // value present.
        if (label.isNull()) {
            QVERIFY(!info);
            return;
        }
        QVERIFY(info);
        QCOMPARE(info->label, label);
        QCOMPARE(info->isMarketplace, marketplace);
        QCOMPARE(info->color, marketplace ? QRgb(0xFFEA1D2C) : QRgb(0xFF1565C0));
    }

    // One order gains its name fields step by step, which shows the precedence: customer name,
    // then the address's contact person, then the fallback "Cliente". A customer without any name
    // does not block the later choices.
    void customerNames() {
        OrderModel o = boardOrder(1, "pending");
        QCOMPARE(OrderBoardRules::customerName(o), QStringLiteral("Cliente"));
        o.customer = Customer{};
        QCOMPARE(OrderBoardRules::customerName(o), QStringLiteral("Cliente"));
        o.deliveryAddress = DeliveryAddress{};
        o.deliveryAddress->contactPersonName = QStringLiteral("Bruno Lima");
        QCOMPARE(OrderBoardRules::customerName(o), QStringLiteral("Bruno Lima"));
        // The customer's last name alone already beats the contact person, and the outer spaces
        // are trimmed.
        o.customer->lName = QStringLiteral(" Souza ");
        QCOMPARE(OrderBoardRules::customerName(o), QStringLiteral("Souza"));
        // Trimming applies to the joined name, not to its parts: "Ana", a space and " Souza "
        // become "Ana  Souza", with two spaces left in the middle.
        o.customer->fName = QStringLiteral("Ana");
        QCOMPARE(OrderBoardRules::customerName(o), QStringLiteral("Ana  Souza"));
    }

    void elapsedTexts_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("text");
        // The minutes are cut, not rounded: 3599 seconds still read "59 min", and 3600 switch to
        // the hour form "1h 0min". A creation time in the future is shown like a fresh order
        // instead of as a negative age.
        QTest::newRow("59 s") << ago(59) << "< 1 min";
        QTest::newRow("future") << ago(-3600) << "< 1 min";
        QTest::newRow("12 min") << ago(12 * 60) << "12 min";
        QTest::newRow("59 min 59 s") << ago(60 * 60 - 1) << "59 min";
        QTest::newRow("60 min") << ago(60 * 60) << "1h 0min";
        QTest::newRow("125 min") << ago(125 * 60) << "2h 5min";
        // This text carries its own zone, so it has to be converted from UTC. Read as local time,
        // it would be off by the machine's UTC offset wherever that is not zero.
        QTest::newRow("ISO with zone")
            << boardNow.addSecs(-300).toUTC().toString(Qt::ISODate) << "5 min";
        QTest::newRow("unreadable") << "ontem"
                                    << "";
        QTest::newRow("none") << QString() << "";
    }
    void elapsedTexts() {
        QFETCH(QString, createdAt);
        QFETCH(QString, text);
        QCOMPARE(OrderBoardRules::elapsed(opt(createdAt), boardNow), text);
        // elapsedMinutes has to be absent exactly where the text is empty, that is, for an
        // unreadable or missing date. A future date has a value, since its text is "< 1 min".
        QCOMPARE(OrderBoardRules::elapsedMinutes(opt(createdAt), boardNow).has_value(),
                 !text.isEmpty());
    }

    // The creation instants are kept per text: a change of the zone reads the same text again as
    // the new zone's local time, as the board shows it.
    void aZoneChangeReadsTheDatesAgain() {
        // A null result means TZ was not set, which is different from being set to an empty text.
        // The restore below uses this to choose between unsetting the variable and writing it
        // back.
        const QByteArray previous = qgetenv("TZ");
        const QString createdAt = QStringLiteral("2026-03-10 11:00:00");
        // Fixed in UTC so that "now" stays the same instant while the local zone changes. Only the
        // reading of createdAt can then move the result: 11:00 is 180 minutes before 14:00 in UTC,
        // and no minutes before it in São Paulo.
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(14, 0), Qt::UTC);
        qputenv("TZ", "UTC");
        // Makes the C library take over the new TZ value; it is repeated after each change,
        // including the restore.
        tzset();
        const std::optional<qint64> inUtc = OrderBoardRules::elapsedMinutes(opt(createdAt), now);
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        const std::optional<qint64> inBrazil = OrderBoardRules::elapsedMinutes(opt(createdAt), now);
        // The zone is restored before the comparisons because a failing QCOMPARE returns at once,
        // which would leave the later tests running in the São Paulo zone.
        if (previous.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
        QCOMPARE(inUtc, std::optional<qint64>(180));
        // 11:00 in São Paulo is 14:00 UTC.
        QCOMPARE(inBrazil, std::optional<qint64>(0));
    }

    // The rows sit on both sides of each limit. A pending iFood order is late from 4 minutes on,
    // and other open orders from 31. The short limit ends once the iFood order is confirmed, and
    // delivered or cancelled orders are not late even after 300 minutes.
    void lateness_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("late");
        QTest::newRow("iFood pending 3") << "pending"
                                         << "ifood" << 3 << false;
        QTest::newRow("iFood pending 4") << "pending"
                                         << "ifood" << 4 << true;
        QTest::newRow("iFood confirmed 4") << "confirmed"
                                           << "ifood" << 4 << false;
        QTest::newRow("other 30") << "pending"
                                  << "vendor_app" << 30 << false;
        QTest::newRow("other 31") << "processing"
                                  << "vendor_app" << 31 << true;
        QTest::newRow("final never") << "delivered"
                                     << "ifood" << 300 << false;
        QTest::newRow("canceled never") << "canceled"
                                        << "vendor_app" << 300 << false;
    }
    void lateness() {
        QFETCH(QString, status);
        QFETCH(QString, via);
        QFETCH(int, minutes);
        QFETCH(bool, late);
        // A few seconds past the whole minute, which still counts as that minute.
        const OrderModel o = boardOrder(1, status, "delivery", via, minutes * 60 + 20);
        QCOMPARE(OrderBoardRules::isLate(o, boardNow), late);
    }

    // Ids 1 to 7 are each one case. Table 0 counts as no table and stays, while table 5 and the
    // dine_in type go. Open orders stay even without a date.
    void tableOrdersAndOldCancellationsLeaveTheBoard() {
        OrderModel table0 = boardOrder(1, "pending", "pos");
        table0.tableNumber = 0;
        OrderModel table5 = boardOrder(2, "pending", "pos");
        table5.tableNumber = 5;
        const OrderModel dineIn = boardOrder(3, "pending", "dine_in");
        // One second short of 12 hours (43199 s) is kept, and exactly 12 hours (43200 s) is
        // dropped. A cancelled order with an unreadable date is dropped too, as its age cannot be
        // shown to be recent.
        const OrderModel canceledRecent =
            boardOrder(4, "canceled", "delivery", "", 11 * 3600 + 3599);
        const OrderModel canceledOld = boardOrder(5, "canceled", "delivery", "", 12 * 3600);
        OrderModel canceledUnreadable = boardOrder(6, "canceled");
        canceledUnreadable.createdAt = QStringLiteral("??");
        OrderModel openUnreadable = boardOrder(7, "pending");
        openUnreadable.createdAt = std::nullopt;
        const QList<OrderModel> kept =
            OrderBoardRules::excludeMesa({table0, table5, dineIn, canceledRecent, canceledOld,
                                          canceledUnreadable, openUnreadable},
                                         boardNow);
        QCOMPARE(idsOf(kept), (QList<qint64>{1, 4, 7}));
    }

    // The ages are all different (300, 200, 100, 50 and 400 seconds for ids 10 to 14), so the
    // expected lists check the sort order as well as the selection.
    void filtersAndSearch() {
        OrderModel ana = boardOrder(10, "processing", "delivery", "", 300);
        ana.customer = Customer{};
        ana.customer->fName = QStringLiteral("Ana");
        OrderModel address = boardOrder(11, "pending", "delivery", "", 200);
        address.deliveryAddress = DeliveryAddress{};
        address.deliveryAddress->address = QStringLiteral("Rua São João, 40");
        const OrderModel canceled = boardOrder(12, "canceled", "delivery", "", 100);
        const OrderModel finalized = boardOrder(13, "finalized", "take_away", "", 50);
        OrderModel noStatus = boardOrder(14, "pending", "delivery", "", 400);
        noStatus.orderStatus = std::nullopt;
        OrderModel unreadable = boardOrder(15, "processing");
        unreadable.createdAt = QStringLiteral("x");
        OrderModel table = boardOrder(16, "processing", "pos");
        table.tableNumber = 3;
        const QList<OrderModel> all{ana, address, canceled, finalized, noStatus, unreadable, table};

        // Newest first; unreadable dates count as the year 2000, so they come last.
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, std::nullopt, std::nullopt, boardNow)),
                 (QList<qint64>{11, 10, 14, 15}));
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, OrderTestData::statusValue("canceled"),
                                                     std::nullopt, boardNow)),
                 (QList<qint64>{12}));
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, OrderTestData::statusValue("finalized"),
                                                     std::nullopt, boardNow)),
                 (QList<qint64>{13}));
        // Order 16 is also in processing but belongs to table 3, so the table rule removes it
        // whatever the filter is.
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, OrderTestData::statusValue("processing"),
                                                     std::nullopt, boardNow)),
                 (QList<qint64>{10, 15}));
        // A filter whose status no longer occurs keeps applying.
        QVERIFY(OrderBoardRules::applyFilters(all, OrderTestData::statusValue("picked_up"),
                                              std::nullopt, boardNow)
                    .isEmpty());
        // A search ignores the status filter and finds cancelled and finalized orders too.
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, OrderTestData::statusValue("picked_up"),
                                                     QStringLiteral("sao joao"), boardNow)),
                 (QList<qint64>{11}));
        QCOMPARE(idsOf(OrderBoardRules::applyFilters(all, std::nullopt, QStringLiteral("ANA"),
                                                     boardNow)),
                 (QList<qint64>{10}));
        QCOMPARE(
            idsOf(OrderBoardRules::applyFilters(all, std::nullopt, QStringLiteral("12"), boardNow)),
            (QList<qint64>{12}));
        // Order 16 exists, but searching its number finds nothing: the search lifts the status
        // filter, not the exclusion of table orders.
        QCOMPARE(
            idsOf(OrderBoardRules::applyFilters(all, std::nullopt, QStringLiteral("16"), boardNow)),
            QList<qint64>{});
    }

    void chipsCountHighestFirst() {
        const QList<OrderModel> excluded{
            boardOrder(1, "pending"),    boardOrder(2, "processing"), boardOrder(3, "canceled"),
            boardOrder(4, "processing"), boardOrder(5, "handover"),   boardOrder(6, "pending"),
            boardOrder(7, "processing"), boardOrder(8, "finalized"),
        };
        // The status text here is only a placeholder, cleared on the next line to get an order
        // without a status.
        OrderModel noStatus = boardOrder(9, "x");
        noStatus.orderStatus = std::nullopt;
        QList<OrderModel> withBlank = excluded;
        withBlank.append(noStatus);
        // The order without a status gets no chip of its own. Equal counts keep the order in which
        // the statuses first occur: canceled (id 3), handover (id 5), finalized (id 8).
        const QList<QPair<QString, int>> expected{
            {"processing", 3}, {"pending", 2}, {"canceled", 1}, {"handover", 1}, {"finalized", 1}};
        QList<QPair<QString, int>> counted;
        for (const auto& [status, count] : OrderBoardRules::statusCounts(withBlank))
            counted.append({status.text(), count});
        QCOMPARE(counted, expected);
        // "Todos" counts the orders without a status too, not the cancelled or finalized.
        QCOMPARE(OrderBoardRules::allCount(withBlank), 7);
        QCOMPARE(OrderBoardRules::chipText(
                     OrderBoardRules::statusInfo(OrderStatus::processing).label, 3),
                 QStringLiteral("Em preparo (3)"));
        // Called without a type, handover takes the pickup label, which is what a chip shows
        // because it counts orders of mixed types.
        QCOMPARE(OrderBoardRules::statusInfo(OrderStatus::handover).label,
                 QStringLiteral("Pronto p/ retirar"));
    }

    void textsOfCardAndPanel() {
        QCOMPARE(OrderBoardRules::moveQuestion(12, QStringLiteral("Em preparo")),
                 QStringLiteral("Mover pedido #12 para \"Em preparo\"?"));
        QCOMPARE(OrderBoardRules::itemsText(1), QStringLiteral("1 item"));
        QCOMPARE(OrderBoardRules::itemsText(3), QStringLiteral("3 itens"));
        QCOMPARE(OrderBoardRules::typeLabel(std::nullopt), QString());
        QCOMPARE(OrderBoardRules::typeLabel(OrderType::pos), QStringLiteral("Balcão"));
        // An unknown type is shown by its raw text, as an unknown status is; a missing type gives
        // an empty label.
        QCOMPARE(OrderBoardRules::typeLabel(OrderTestData::typeValue("drone")),
                 QStringLiteral("drone"));
        OrderModel takeAway = boardOrder(1, "pending", "take_away");
        QCOMPARE(OrderBoardRules::cardTypeText(takeAway), QStringLiteral("Retirada"));
        takeAway.eatIn = true;
        QCOMPARE(OrderBoardRules::cardTypeText(takeAway),
                 QStringLiteral("Retirada · Comer no local"));
        // The panel adds the table and the take-away note that the card leaves out. Table 0 is
        // printed here, although the board's rules treat it as no table.
        takeAway.eatIn = false;
        takeAway.tableNumber = 0;
        QCOMPARE(OrderBoardRules::detailTypeText(takeAway),
                 QStringLiteral("Retirada  —  Mesa 0  —  Para levar"));
        OrderModel delivery = boardOrder(2, "pending", "delivery");
        // The eat-in mark is ignored for deliveries, so the card shows the plain type.
        delivery.eatIn = true;
        QCOMPARE(OrderBoardRules::cardTypeText(delivery), QStringLiteral("Entrega"));
    }

    // Compares the menu by its entry values, in order. Editing is offered for the pending delivery
    // but not once it is picked up, nor for the counter order in processing. Deleting disappears
    // at delivered, and advancing depends on there being a next status.
    void quickActionsFollowTheOrder() {
        const auto values = [](const OrderModel& o, bool self) {
            QStringList v;
            for (const BoardMenuEntry& e : OrderBoardRules::quickActions(o, self)) v << e.value;
            return v;
        };
        QCOMPARE(values(boardOrder(1, "pending", "delivery"), false),
                 (QStringList{"open", "advance", "edit", "reprint", "delete"}));
        QCOMPARE(values(boardOrder(1, "picked_up", "delivery"), false),
                 (QStringList{"open", "advance", "reprint", "delete"}));
        QCOMPARE(values(boardOrder(1, "processing", "pos"), false),
                 (QStringList{"open", "advance", "reprint", "delete"}));
        QCOMPARE(values(boardOrder(1, "delivered", "delivery"), false),
                 (QStringList{"open", "advance", "reprint"}));
        QCOMPARE(values(boardOrder(1, "delivered", "take_away"), false),
                 (QStringList{"open", "reprint"}));
        const auto entries = OrderBoardRules::quickActions(boardOrder(1, "pending"), false);
        // The deletion entry is expected last and marked as destructive, so moving it or adding an
        // entry after it fails here.
        QCOMPARE(entries.last().text, QStringLiteral("Excluir Pedido"));
        QVERIFY(entries.last().destructive);
    }

    // Each column takes 8 for its margins and the row takes 16 for its sides, hence 7*8+16 = 72,
    // 5*8+16 = 56 and 3*8+16 = 40. The column count drops from 7 to 5 below 1200 and to 3 below
    // 900; under 650 the width stays at 260. For 900 this gives (900-56)/5 = 168.8.
    void kanbanColumnsAndWidths_data() {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("width");
        QTest::newRow("1400") << 1400.0 << (1400.0 - 72) / 7;
        QTest::newRow("1200") << 1200.0 << (1200.0 - 72) / 7;
        QTest::newRow("1199") << 1199.0 << (1199.0 - 56) / 5;
        QTest::newRow("900") << 900.0 << (900.0 - 56) / 5;
        QTest::newRow("899") << 899.0 << (899.0 - 40) / 3;
        QTest::newRow("650") << 650.0 << (650.0 - 40) / 3;
        QTest::newRow("649") << 649.0 << 260.0;
        QTest::newRow("300") << 300.0 << 260.0;
    }
    void kanbanColumnsAndWidths() {
        QFETCH(double, window);
        QFETCH(double, width);
        QCOMPARE(OrderBoardRules::kanbanColumnWidth(window), width);
        // At 1200 and more the seven columns, their margins and the row's sides fill the window.
        if (window >= 1200) QCOMPARE(7 * (width + 8) + 16, window);
    }

    // The position of each column matters, as the checks below address columns by index. Here
    // "accepted" comes after "handover", so the column order is not the order in which nextStatus
    // advances.
    void kanbanColumnTable() {
        QStringList statuses, titles, refusing;
        for (const KanbanColumnInfo& c : OrderBoardRules::kanbanColumns()) {
            statuses << backendText(c.status);
            titles << c.title;
            if (!c.takesDrops) refusing << c.title;
        }
        QCOMPARE(statuses, (QStringList{"pending", "confirmed", "processing", "handover",
                                        "accepted", "picked_up", "delivered"}));
        QCOMPARE(titles, (QStringList{"Aguardando", "Confirmado", "Em preparo", "Pronto", "Aceito",
                                      "Saiu p/ entrega", "Entregue"}));
        QCOMPARE(refusing, (QStringList{"Aguardando", "Aceito", "Saiu p/ entrega"}));
        const auto& columns = OrderBoardRules::kanbanColumns();
        // The kanban has its own colours: the one for "Aguardando" differs from the one statusInfo
        // gives the same status.
        QCOMPARE(columns[0].color, QRgb(0xFFF57C00));
        QCOMPARE(columns[6].color, QRgb(0xFF2E7D32));
        QCOMPARE(columns[4].note, QStringLiteral("controlado pelo entregador"));

        // An order is refused by the column it is already in, though that column takes drops from
        // others. It may jump ahead, from processing to delivered, without the steps between.
        // Columns 0 and 5 refuse because they take no drops.
        const OrderModel processing = boardOrder(1, "processing");
        QVERIFY(!OrderBoardRules::kanbanAccepts(columns[2], processing));
        QVERIFY(OrderBoardRules::kanbanAccepts(columns[3], processing));
        QVERIFY(OrderBoardRules::kanbanAccepts(columns[6], processing));
        QVERIFY(!OrderBoardRules::kanbanAccepts(columns[0], processing));
        QVERIFY(!OrderBoardRules::kanbanAccepts(columns[5], processing));
    }

    void kanbanShowsOnlyItsStatusesOffTables() {
        OrderModel table0 = boardOrder(1, "pending", "pos");
        table0.tableNumber = 0;
        OrderModel table5 = boardOrder(2, "pending", "pos");
        table5.tableNumber = 5;
        const QList<OrderModel> all{table0, table5, boardOrder(3, "pending", "dine_in"),
                                    boardOrder(4, "canceled"), boardOrder(5, "pending")};
        // Table 5 and the dine_in order are left out, and table 0 stays, as on the home board.
        QCOMPARE(idsOf(OrderBoardRules::kanbanColumnOrders(all, OrderStatus::pending)),
                 (QList<qint64>{1, 5}));
        // The function answers for any status it is asked about; cancelled orders stay off the
        // kanban because the column table has no column for them.
        QVERIFY(OrderBoardRules::kanbanColumnOrders(all, OrderStatus::canceled).size() == 1);
    }

    void viewModeIsRemembered() {
        // Declared before the store so that the directory, which is removed on destruction,
        // outlives the store using a file in it.
        QTemporaryDir dir;
        PreferencesStore store(dir.filePath(QStringLiteral("prefs.json")));
        HomeViewPreferenceController first(store);
        first.onInit();
        QCOMPARE(first.viewMode(), HomeViewMode::standard);
        // The spy is set up before the change, and wait() counts only signals that arrive while it
        // runs. The test therefore expects changed to be delivered later, through the event loop;
        // an emission from inside setViewMode would make it time out.
        QSignalSpy changed(&first, &Controller::changed);
        first.setViewMode(HomeViewMode::kanban);
        QCOMPARE(store.getString(AppConstants::homeViewModeKey),
                 std::optional<QString>(QStringLiteral("kanban")));
        QVERIFY(changed.wait(TestWaits::limitMs));
        // A second controller on the same store object shows that the mode comes from the store
        // and not from the first controller's memory.
        HomeViewPreferenceController second(store);
        second.onInit();
        QCOMPARE(second.viewMode(), HomeViewMode::kanban);
        // The stored text is matched exactly: "Kanban" with a capital is not recognised and falls
        // back to standard.
        store.setString(AppConstants::homeViewModeKey, QStringLiteral("Kanban"));
        second.onInit();
        QCOMPARE(second.viewMode(), HomeViewMode::standard);
        // The mode is already standard at this point, yet setting it must still write, so that the
        // unrecognised text in the store is replaced.
        second.setViewMode(HomeViewMode::standard);
        QCOMPARE(store.getString(AppConstants::homeViewModeKey),
                 std::optional<QString>(QStringLiteral("standard")));
    }
};

}  // namespace OrderBoardRulesTest

// Runs with a QCoreApplication and no GUI, which is enough for the event loop that the signal wait
// needs. The .moc include has to follow because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(OrderBoardRulesTest::TestOrderBoardRules)
#include "tst_order_board_rules.moc"
