#include <QtTest>

#include <QSignalSpy>

#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/deliveryman_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryManControllerTest {

namespace {

const QString freeListPath = QStringLiteral("/api/v1/vendor/delivery-man/get-delivery-man-list");
const QString assignPath = QStringLiteral("/api/v1/vendor/delivery-man/assign-deliveryman");
const QString singleOrderPath = QStringLiteral("/api/v1/vendor/order");

Json freeMan(qint64 id, const char* name, qint64 orders) {
    return Json{
        {"id", id},       {"name", name},   {"image", "m.png"},     {"current_orders", orders},
        {"lat", "-23.5"}, {"lng", "-46.6"}, {"location", "Centro"}, {"distance", "1.5 km"}};
}

}  // namespace

// The free delivery men and the assignment, against the double.
class TestDeliveryManController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    DeliveryManController& controller() { return Get::find<DeliveryManController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

private Q_SLOTS:
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        registerDeliveryMan();
        registerOrder();
    }
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    void theListIsAbsentWhileItLoadsAndKeptOnlyFromA200_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("kept");
        QTest::newRow("two free") << 200
                                  << json::toText(
                                         Json::array({freeMan(3, "Rui", 1), freeMan(4, "Ana", 0)}))
                                  << 2;
        QTest::newRow("none free") << 200 << "[]" << 0;
        QTest::newRow("refused") << 403 << "{\"errors\": []}" << -1;
        QTest::newRow("not a list") << 200 << "{\"data\": []}" << -1;
        QTest::newRow("a count as text")
            << 200 << "[{\"id\": 3, \"name\": \"Rui\", \"current_orders\": \"1\"}]" << -1;
    }
    void theListIsAbsentWhileItLoadsAndKeptOnlyFromA200() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, kept);
        backend().respond("GET", freeListPath,
                          ScriptedResponse::json(status, *json::parse(body.toStdString())).held());
        auto first = startTask(controller().getAvailableDeliveryManList());
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(!controller().availableDeliveryManList().has_value());
        backend().releaseHeld();
        QTRY_VERIFY(first.done());
        QCOMPARE(controller().availableDeliveryManList().has_value(), kept >= 0);
        if (kept >= 0) QCOMPARE(int(controller().availableDeliveryManList()->size()), kept);
    }

    void aRowReadsEveryField() {
        backend().respond("GET", freeListPath,
                          ScriptedResponse::json(200, Json::array({freeMan(3, "Rui Alves", 2)})));
        awaitTask(controller().getAvailableDeliveryManList());
        const DeliveryManListModel row = controller().availableDeliveryManList()->first();
        QCOMPARE(row.id, 3);
        QCOMPARE(row.name, QStringLiteral("Rui Alves"));
        QCOMPARE(row.image, QStringLiteral("m.png"));
        QCOMPARE(row.currentOrders, 2);
        QCOMPARE(row.distance, QStringLiteral("1.5 km"));
        QCOMPARE(row.location, QStringLiteral("Centro"));
    }

    // A success selects the order again by its id and closes the sheet with true.
    void anAssignmentSelectsTheOrderAgainAndClosesTheSheet() {
        backend().respond("GET", assignPath,
                          ScriptedResponse::json(200, {{"message", "ok"}}).delayed(50));
        backend().respond(
            "GET", singleOrderPath,
            ScriptedResponse::json(200, {{"id", 55},
                                         {"order_status", "processing"},
                                         {"order_type", "delivery"},
                                         {"delivery_man", {{"id", 3}, {"f_name", "Rui"}}}}));
        auto& orders = Get::find<OrderController>();
        QSignalSpy busy(&controller(), &DeliveryManController::isLoadingChanged);
        auto assign = startTask(controller().assignDeliveryMan(3, 55));
        QVERIFY(controller().isLoading());
        QTRY_VERIFY(assign.done());
        QVERIFY(assign.result());
        QVERIFY(!controller().isLoading());
        QCOMPARE(busy.count(), 2);
        const auto sent = backend().requestsTo(assignPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query, QStringLiteral("delivery_man_id=3&order_id=55"));
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
        QCOMPARE(_wiring->navigator().calls.last().argument, QVariant(true));
        QTRY_VERIFY(orders.selectedOrder().has_value());
        QCOMPARE(orders.selectedOrder()->id, 55);
        QCOMPARE(backend().requestsTo(singleOrderPath).first().query,
                 QStringLiteral("order_id=55"));
    }

    void aFailedAssignmentLeavesTheSheetOpen_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 403;
        // Only 200 counts for this read.
        QTest::newRow("created") << 201;
    }
    void aFailedAssignmentLeavesTheSheetOpen() {
        QFETCH(int, status);
        backend().respond("GET", assignPath, ScriptedResponse::json(status, fixtureError()));
        const bool assigned = awaitTask(controller().assignDeliveryMan(4, 56));
        QVERIFY(!assigned);
        QVERIFY(!controller().isLoading());
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("back")).isEmpty());
        QCOMPARE(backend().requestCount(singleOrderPath), 0);
    }

private:
    static Json fixtureError() {
        return {{"errors", Json::array({{{"code", "dm"}, {"message", "Entregador ocupado"}}})}};
    }
};

}  // namespace DeliveryManControllerTest

QTEST_MAIN(DeliveryManControllerTest::TestDeliveryManController)
#include "tst_delivery_man_controller.moc"
