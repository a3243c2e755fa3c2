/*
 * Checks the functions that merge a running-orders answer into the board's remembered state, and
 * those that decide which orders to fetch one by one. The inputs are plain values: a state, what
 * the refresh fetched, the ids of orders made here and the take-away records. The result holds the
 * next state, the orders that ring and the addresses still wanted. Orders are written as short
 * texts that small readers turn into models, which keeps the large table legible. No network,
 * clock or container takes part.
 */
#include <QtTest>

#include "features/order/helpers/running_orders_merge.h"
#include "support/order_test_data.h"

namespace RunningOrdersMergeTest {

namespace {

// "12:pending/delivery" reads as an order; "12" alone is a confirmed delivery.
OrderModel orderOf(const QString& spec) {
    // Missing parts fall back to the defaults given to value(): "12" has no second half, so the
    // list is empty and both apply, while "12:pending" would be a pending delivery.
    OrderModel o;
    const QStringList idAndRest = spec.split(QLatin1Char(':'));
    o.id = idAndRest[0].toLongLong();
    const QStringList statusAndType =
        idAndRest.size() > 1 ? idAndRest[1].split(QLatin1Char('/')) : QStringList();
    o.orderStatus = OrderStatusValue::read(statusAndType.value(0, QStringLiteral("confirmed")));
    o.orderType = OrderTypeValue::read(statusAndType.value(1, QStringLiteral("delivery")));
    return o;
}

// A comma-separated list of orders; "failed" for a request that failed.
std::optional<QList<OrderModel>> listOf(const QString& spec) {
    // A failed request must stay apart from an empty list: "failed" gives no list, "" gives a list
    // of no orders. Skipping empty parts matters for the latter, since splitting "" would
    // otherwise yield one part and so an order with id 0.
    if (spec == QLatin1String("failed")) return std::nullopt;
    QList<OrderModel> orders;
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts))
        orders.append(orderOf(part));
    return orders;
}

// What one-by-one fetches answered: "7:delivered/delivery" or "7:none" for an order that could not
// be had (a failed request or an unreadable record).
QHash<qint64, std::optional<OrderModel>> fetchedOf(const QString& spec) {
    QHash<qint64, std::optional<OrderModel>> out;
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qint64 id = part.section(QLatin1Char(':'), 0, 0).toLongLong();
        if (part.endsWith(QLatin1String(":none"))) {
            // An id stored without an order means it was asked for and not had. An id that is not
            // in the hash at all was not asked for, and the merge treats the two differently.
            out.insert(id, std::nullopt);
        } else {
            out.insert(id, orderOf(part));
        }
    }
    return out;
}

OrderIdSet idSetOf(const QList<qint64>& ids) {
    OrderIdSet set;
    for (qint64 id : ids) set.insert(id);
    return set;
}

QList<qint64> idsOf(const QList<OrderModel>& orders) {
    QList<qint64> ids;
    for (const OrderModel& o : orders) ids.append(o.id.value_or(-1));
    return ids;
}

// Follows the set's own iteration order. The table expects at most one id in these sets, so its
// rows do not depend on that order.
QList<qint64> idsOf(const OrderIdSet& set) {
    return QList<qint64>(set.begin(), set.end());
}

using Ids = QList<qint64>;

}  // namespace

// The pure half of the running-orders refresh: the server's list merged with what this PC keeps
// on the board.
class TestRunningOrdersMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The columns up to fetchedInjected are what goes in, and those from shown on are what must
    // come out. An empty text means no orders, and an empty board column means no board yet.
    void merge_data() {
        QTest::addColumn<bool>("firstLoadDone");
        QTest::addColumn<Ids>("board");
        QTest::addColumn<Ids>("known");
        QTest::addColumn<Ids>("vendorCreated");
        QTest::addColumn<QString>("canceled");
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<Ids>("deliveredIds");
        QTest::addColumn<Ids>("injected");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("fetchedDelivered");
        QTest::addColumn<QString>("fetchedInjected");
        QTest::addColumn<Ids>("shown");
        QTest::addColumn<Ids>("ringing");
        QTest::addColumn<Ids>("deliveredIdsAfter");
        QTest::addColumn<Ids>("injectedAfter");
        QTest::addColumn<bool>("firstLoadDoneAfter");

        // Order 1 is pending and unknown, yet it does not ring: until a first list has come,
        // nothing can be told to be new.
        QTest::newRow("the first list is only known")
            << false << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{} << Ids{} << "1:pending/delivery"
            << ""
            << "" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        // Order 1 is pending but known, 3 is new but confirmed, and 2 is both new and pending, so
        // 2 alone rings.
        QTest::newRow("a pending order new since the last list rings")
            << true << Ids{1} << Ids{1} << Ids{} << ""
            << "" << Ids{} << Ids{} << "1:pending/delivery,2:pending/take_away,3:confirmed/delivery"
            << ""
            << "" << Ids{1, 2, 3} << Ids{2} << Ids{} << Ids{} << true;
        QTest::newRow("an order made here never rings")
            << true << Ids{} << Ids{} << Ids{2} << ""
            << "" << Ids{} << Ids{} << "2:pending/delivery"
            << ""
            << "" << Ids{2} << Ids{} << Ids{} << Ids{} << true;
        // The flag stays false, so the next list that does arrive is still taken as the first one
        // and rings for nothing.
        QTest::newRow("a failed list keeps the board and is no first list")
            << false << Ids{5} << Ids{} << Ids{} << ""
            << "" << Ids{} << Ids{} << "failed"
            << ""
            << "" << Ids{5} << Ids{} << Ids{} << Ids{} << false;
        // A failure is no evidence that an order is gone, so both the delivered id 7 and the
        // injected id 8 are still remembered.
        QTest::newRow("a failed list keeps what is remembered")
            << true << Ids{5, 7} << Ids{5} << Ids{} << ""
            << "" << Ids{7} << Ids{8} << "failed"
            << ""
            << "" << Ids{5, 7} << Ids{} << Ids{7} << Ids{8} << true;
        // The list brings 1, and 9, cancelled on this PC, is put after it.
        QTest::newRow("orders cancelled here follow the list")
            << true << Ids{} << Ids{} << Ids{} << "9:canceled/delivery"
            << "" << Ids{} << Ids{} << "1"
            << ""
            << "" << Ids{1, 9} << Ids{} << Ids{} << Ids{} << true;
        // The single fetch confirms that 7 is still a delivered delivery, so it is shown after the
        // list and its id is kept for the next refresh.
        QTest::newRow("a remembered delivered order still delivered joins")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{7} << Ids{} << "1"
            << "7:delivered/delivery"
            << "" << Ids{1, 7} << Ids{} << Ids{7} << Ids{} << true;
        QTest::newRow("a remembered order finalised elsewhere is forgot")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{7} << Ids{} << "1"
            << "7:finalized/delivery"
            << "" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        // The status is the same as in the row that joins; the order type alone makes the
        // difference.
        QTest::newRow("a remembered take-away delivered is forgot")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{7} << Ids{} << "1"
            << "7:delivered/take_away"
            << "" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        // The hash holds 7 without an order, so its id is dropped. Compare the row further down
        // where 7 is not in the hash and stays.
        QTest::newRow("a remembered order that cannot be had or read is forgot")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{7} << Ids{} << "1"
            << "7:none"
            << "" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        QTest::newRow("a delivered order held already is shown without asking")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "7:delivered/delivery" << Ids{7} << Ids{} << "1"
            << ""
            << "" << Ids{1, 7} << Ids{} << Ids{7} << Ids{} << true;
        // Order 1 comes both from the list and from the delivered orders held here. It must not be
        // doubled on the board, and its id is still remembered.
        QTest::newRow("a delivered order the list brings shows once")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "1:delivered/delivery" << Ids{1} << Ids{} << "1:delivered/delivery"
            << ""
            << "" << Ids{1} << Ids{} << Ids{1} << Ids{} << true;
        QTest::newRow("a remembered id the refresh did not ask for stays")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{7} << Ids{} << "1"
            << ""
            << "" << Ids{1} << Ids{} << Ids{7} << Ids{} << true;
        // Order 4 is pending and not among the known ids, but it does not ring: it came through
        // injection and not through the list.
        QTest::newRow("an injected order the list lacks joins")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{} << Ids{4} << "1"
            << ""
            << "4:pending/delivery" << Ids{1, 4} << Ids{} << Ids{} << Ids{4} << true;
        // Once the list itself carries the order, its id leaves the injected set, so later
        // refreshes need not fetch it singly.
        QTest::newRow("an injected order the list brings is injected no more")
            << true << Ids{} << Ids{1} << Ids{} << ""
            << "" << Ids{} << Ids{1} << "1"
            << ""
            << "" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        QTest::newRow("an injected order that cannot be had is forgot")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{} << Ids{4} << "1"
            << ""
            << "4:none" << Ids{1} << Ids{} << Ids{} << Ids{} << true;
        // Order 4 is shown through the orders cancelled here. No fetch was made for it, so there
        // is no answer to judge it by and its injected id stays.
        QTest::newRow("an injected order cancelled here is not asked for")
            << true << Ids{} << Ids{} << Ids{} << "4:canceled/delivery"
            << "" << Ids{} << Ids{4} << "1"
            << ""
            << "" << Ids{1, 4} << Ids{} << Ids{} << Ids{4} << true;
        // Order 4 is in the state but has no entry in the fetch, so it is neither shown nor
        // forgotten. With an entry of none, as two rows above, it would be dropped.
        QTest::newRow("an id injected while the refresh ran waits for the next")
            << true << Ids{} << Ids{} << Ids{} << ""
            << "" << Ids{} << Ids{4} << "1"
            << ""
            << "" << Ids{1} << Ids{} << Ids{} << Ids{4} << true;
    }
    void merge() {
        QFETCH(bool, firstLoadDone);
        QFETCH(Ids, board);
        QFETCH(Ids, known);
        QFETCH(Ids, vendorCreated);
        QFETCH(QString, canceled);
        QFETCH(QString, delivered);
        QFETCH(Ids, deliveredIds);
        QFETCH(Ids, injected);
        QFETCH(QString, received);
        QFETCH(QString, fetchedDelivered);
        QFETCH(QString, fetchedInjected);
        QFETCH(Ids, shown);
        QFETCH(Ids, ringing);
        QFETCH(Ids, deliveredIdsAfter);
        QFETCH(Ids, injectedAfter);
        QFETCH(bool, firstLoadDoneAfter);

        RunningOrdersState state;
        state.firstLoadDone = firstLoadDone;
        // An empty column leaves the board unset instead of setting an empty list, which is the
        // state before anything was loaded.
        if (!board.isEmpty()) {
            state.board = QList<OrderModel>();
            for (qint64 id : board) state.board->append(OrderModel::withId(id));
        }
        state.knownIds = idSetOf(known);
        // Dereferenced directly, so the canceled and delivered columns must not hold "failed"; the
        // received column may, and is passed on as it is.
        state.locallyCanceled = *listOf(canceled);
        state.recentlyDelivered = *listOf(delivered);
        state.recentlyDeliveredIds = idSetOf(deliveredIds);
        state.injectedIds = idSetOf(injected);
        RunningOrdersFetch fetch;
        fetch.received = listOf(received);
        fetch.delivered = fetchedOf(fetchedDelivered);
        fetch.injected = fetchedOf(fetchedInjected);

        // The empty last argument means that no take-away records were fetched; the last test
        // covers them.
        const RunningOrdersMerge merged =
            RunningOrdersMerging::merge(state, fetch, idSetOf(vendorCreated), {});
        QCOMPARE(merged.state.board ? idsOf(*merged.state.board) : Ids{}, shown);
        QCOMPARE(idsOf(merged.newOrders), ringing);
        QCOMPARE(idsOf(merged.state.recentlyDeliveredIds), deliveredIdsAfter);
        QCOMPARE(idsOf(merged.state.injectedIds), injectedAfter);
        QCOMPARE(merged.state.firstLoadDone, firstLoadDoneAfter);
        // Needs both a list that came and some remembered delivered ids. It holds even when no
        // single fetch was made, as in the row where 7 simply stays.
        QCOMPARE(merged.deliveredIdsLookedAt, fetch.received && !deliveredIds.isEmpty());
        // Every id the list brought is known from now on.
        if (fetch.received)
            for (const OrderModel& o : *fetch.received)
                QVERIFY(merged.state.knownIds.contains(*o.id));
    }

    // What the refresh asks for one by one: the remembered delivered orders it does not hold,
    // then the injected orders that neither the list nor the kept orders bring.
    void whatIsAskedForOneByOne() {
        RunningOrdersState state;
        state.recentlyDelivered = *listOf("7:delivered/delivery");
        state.recentlyDeliveredIds = idSetOf({7, 8});
        state.locallyCanceled = *listOf("5:canceled/delivery");
        state.injectedIds = idSetOf({1, 5, 6, 8, 9});
        // Of the remembered 7 and 8, the order for 7 is already held, so 8 is the one left to
        // fetch.
        QCOMPARE(RunningOrdersMerging::deliveredToFetch(state), (Ids{8}));
        RunningOrdersFetch fetch;
        // No injected order is asked for while the list has not come.
        QCOMPARE(RunningOrdersMerging::injectedToFetch(state, fetch), Ids{});
        fetch.received = listOf("1");
        fetch.delivered = fetchedOf("8:delivered/delivery");
        // Of 1, 5, 6, 8 and 9, the list brings 1, order 5 is kept as cancelled here and 8 came
        // with the delivered fetch. That leaves 6 and 9, which is why the delivered orders have to
        // be fetched before this question is asked.
        QCOMPARE(RunningOrdersMerging::injectedToFetch(state, fetch), (Ids{6, 9}));
    }

    // A take-away order without an address takes the one of its own record once fetched; the
    // others are asked for, each once.
    void takeAwayAddressesComeFromTheFetchedRecords() {
        RunningOrdersState state;
        RunningOrdersFetch fetch;
        // Three cases in one list: 1 has a fetched record, 2 is a take-away without one, and 3 is
        // a delivery, whose missing address is not asked for.
        fetch.received = listOf("1:pending/take_away,2:pending/take_away,3:pending/delivery");
        OrderModel withAddress = orderOf("1:pending/take_away");
        withAddress.deliveryAddress = DeliveryAddress{};
        withAddress.deliveryAddress->address = QStringLiteral("Balcão 2");
        const RunningOrdersMerge merged =
            RunningOrdersMerging::merge(state, fetch, {}, {{1, withAddress}});
        // The received order 1 had no address, so the one found here was copied from the record
        // stored under its id.
        QCOMPARE(merged.state.board->at(0).deliveryAddress, withAddress.deliveryAddress);
        QVERIFY(!merged.state.board->at(1).deliveryAddress);
        QCOMPARE(merged.addressesToFetch, (Ids{2}));
    }
};

}  // namespace RunningOrdersMergeTest

// The class is declared in this source file, so the moc output has to be included after it. The
// main without a GUI is enough, since the tests use no window.
QTEST_GUILESS_MAIN(RunningOrdersMergeTest::TestRunningOrdersMerge)
#include "tst_running_orders_merge.moc"
