#include <QtTest>

#include "features/order/helpers/order_stamps.h"

namespace OrderStampsTest {

namespace {

// Orders 1, 2 and 3 with their amounts, and one without an id, which nothing can follow.
QList<OrderModel> boardOrders() {
    QList<OrderModel> orders;
    for (qint64 id = 1; id <= 3; ++id) {
        OrderModel order = OrderModel::withId(id);
        order.orderAmount = 10.0 * double(id);
        order.orderStatus = OrderStatus::confirmed;
        orders.append(order);
    }
    OrderModel withoutId;
    withoutId.orderAmount = 5.0;
    orders.append(withoutId);
    return orders;
}

}  // namespace

class TestOrderStamps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The board's cards show again only the orders whose stamp changed: an order that changed and
    // kept its stamp would stay on screen as it was.
    void anOrderKeepsItsStampWhileItStaysTheSame_data() {
        QTest::addColumn<QString>("change");
        // The ids of the orders that keep their stamp; 0 for the one without an id, which only the
        // very same list keeps.
        QTest::addColumn<QList<qint64>>("kept");
        QTest::newRow("the same list") << "none" << QList<qint64>{0, 1, 2, 3};
        QTest::newRow("a poll that brought the same orders") << "poll" << QList<qint64>{1, 2, 3};
        QTest::newRow("another amount in a copy") << "amount" << QList<qint64>{1, 3};
        QTest::newRow("another status in the list itself") << "in place" << QList<qint64>{1, 3};
        QTest::newRow("in other places") << "reordered" << QList<qint64>{1, 2, 3};
        QTest::newRow("one gone") << "removed" << QList<qint64>{1, 3};
        QTest::newRow("one more") << "added" << QList<qint64>{1, 2, 3};
        QTest::newRow("one gone and another in its place") << "replaced" << QList<qint64>{1, 3};
    }
    void anOrderKeepsItsStampWhileItStaysTheSame() {
        QFETCH(QString, change);
        QFETCH(QList<qint64>, kept);
        OrderStamps stamps;
        QList<OrderModel> orders = boardOrders();
        const QList<OrderModel> before = orders;
        const QList<quint64> first = stamps.of(orders);
        QCOMPARE(first.size(), orders.size());
        QCOMPARE(QSet<quint64>(first.cbegin(), first.cend()).size(), first.size());

        QList<OrderModel> next = orders;
        if (change == "poll") next = boardOrders();
        if (change == "amount") next[1].orderAmount = 99.0;
        if (change == "in place") {
            // The very list stamped, changed where it is kept.
            orders[1].orderStatus = OrderStatus::processing;
            next = orders;
        }
        if (change == "reordered") next = {orders[2], orders[3], orders[0], orders[1]};
        if (change == "removed") next.removeAt(1);
        if (change == "added") next.append(OrderModel::withId(4));
        if (change == "replaced") next[1] = OrderModel::withId(4);
        const QList<quint64> second = stamps.of(next);

        QCOMPARE(second.size(), next.size());
        for (qsizetype i = 0; i < next.size(); ++i) {
            qsizetype was = -1;
            for (qsizetype j = 0; j < before.size(); ++j)
                if (before[j].id == next[i].id) was = j;
            const bool keeps = kept.contains(next[i].id.value_or(0));
            if (keeps) {
                QCOMPARE(second[i], first[was]);
            } else {
                // Never the stamp of another order either.
                QVERIFY2(!first.contains(second[i]), qPrintable(QString::number(i)));
            }
        }
    }
};

}  // namespace OrderStampsTest

QTEST_GUILESS_MAIN(OrderStampsTest::TestOrderStamps)
#include "tst_order_stamps.moc"
