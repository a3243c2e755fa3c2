/*
 * Checks the rules that turn a notification into a route, a swipe key and the rows of the feed.
 * Each case builds its models in memory, passes them straight to NotificationFeedRules and
 * compares what comes back, so the cases share no state and can run in any order. The route cases
 * are a table: Qt Test runs the slot once for each row of the _data method with the same name.
 */
#include <QtTest>

#include "features/notification/helpers/notification_feed_rules.h"
#include "helper/route_helper.h"

namespace NotificationFeedRulesTest {

namespace {

// The id is fixed at 9, and the swipe key expected further down contains that number. Leaving out
// the date gives a valid one, for cases that don't depend on the day.
NotificationModel notification(std::optional<QString> type, std::optional<qint64> orderId,
                               const QString& createdAt = QStringLiteral("2024-05-10 10:00:00")) {
    NotificationModel n;
    n.id = 9;
    n.type = std::move(type);
    n.orderId = orderId;
    n.createdAt = createdAt;
    return n;
}

}  // namespace

class TestNotificationFeedRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingLeadsByKind_data() {
        QTest::addColumn<QString>("type");    // "-": none
        QTest::addColumn<qint64>("orderId");  // -1: none
        QTest::addColumn<QString>("route");   // empty: the dialog
        QTest::newRow("new order") << "new_order" << qint64(1001) << "/order-details?id=1001";
        QTest::newRow("order status") << "order_status" << qint64(7) << "/order-details?id=7";
        QTest::newRow("order status without its order") << "order_status" << qint64(-1) << "";
        QTest::newRow("new order without its order") << "new_order" << qint64(-1) << "";
        QTest::newRow("payment request") << "payment_request" << qint64(-1) << "/tables";
        QTest::newRow("payment saved with an order") << "payment_saved" << qint64(55) << "/tables";
        QTest::newRow("general with an order") << "general" << qint64(55) << "";
        QTest::newRow("no kind") << "-" << qint64(55) << "";
    }
    void openingLeadsByKind() {
        QFETCH(QString, type);
        QFETCH(qint64, orderId);
        QFETCH(QString, route);
        const NotificationModel n =
            notification(type == QLatin1String("-") ? std::nullopt : std::optional(type),
                         orderId < 0 ? std::nullopt : std::optional(orderId));
        const std::optional<QString> opened = NotificationFeedRules::routeOf(n);
        QCOMPARE(opened.value_or(QString()), route);
        // The two rules have to agree: the target is the dialog exactly when there is no route to
        // go to.
        QCOMPARE(NotificationFeedRules::targetOf(n) == NotificationTarget::dialog, route.isEmpty());
    }

    void theSwipeKeyNamesIdAndKind() {
        QCOMPARE(NotificationFeedRules::swipeKey(notification(QStringLiteral("new_order"), 1)),
                 QStringLiteral("notification_swipe_9_new_order"));
        // With neither id nor type set, each absent part is written as "null", so the key still
        // has its full form.
        NotificationModel bare;
        QCOMPARE(NotificationFeedRules::swipeKey(bare),
                 QStringLiteral("notification_swipe_null_null"));
    }

    // Three notifications of one day and one of the day before: a header above the first three
    // and one above the last.
    void aHeaderStandsAboveTheFirstNotificationOfEachDay() {
        // The last two times are only two seconds apart but lie on either side of midnight, so the
        // split must follow the calendar date and not the time elapsed.
        const QList<NotificationModel> list{
            notification(QStringLiteral("a"), {}, QStringLiteral("2024-05-10 18:00:00")),
            notification(QStringLiteral("b"), {}, QStringLiteral("2024-05-10 09:30:00")),
            notification(QStringLiteral("c"), {}, QStringLiteral("2024-05-10 00:00:01")),
            notification(QStringLiteral("d"), {}, QStringLiteral("2024-05-09 23:59:59"))};
        const QList<NotificationFeedRow> rows = NotificationFeedRules::feedRows(list);
        // Flattens the rows for one comparison: a header row gives its text, any other row its
        // index in the list. Four notifications become six rows, and the last still has index 3
        // because headers don't count.
        QStringList shape;
        for (const NotificationFeedRow& row : rows)
            shape.append(row.dayHeader ? *row.dayHeader : QString::number(row.index));
        QCOMPARE(shape, (QStringList{"10 May 2024", "0", "1", "2", "09 May 2024", "3"}));
        QVERIFY(NotificationFeedRules::feedRows({}).isEmpty());
    }
};

}  // namespace NotificationFeedRulesTest

// The rules need no widgets, so a main without a GUI application is enough. The .moc include after
// it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(NotificationFeedRulesTest::TestNotificationFeedRules)
#include "tst_notification_feed_rules.moc"
