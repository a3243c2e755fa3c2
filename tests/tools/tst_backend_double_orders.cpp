#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/order/domain/repositories/order_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace BackendDoubleOrdersTest {

// The standalone double's order fixture, read through the program's own repository, so the
// fixture stays readable by the order record's rules and answers every path the board uses.
class TestBackendDoubleOrders : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgram _double;
    QString _baseUrl;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<OrderRepository> _repository;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    void setMode(const char* mode) {
        const Response r = awaitTask(_client->postData(
            QStringLiteral("/double-control/orders/current-mode"), Json{{"mode", mode}}));
        QVERIFY(r.hasStatus(200));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _baseUrl = _double.baseUrl();
        _store = std::make_unique<PreferencesStore>(_dir.path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        _secrets->values.insert(AppConstants::tokenKey, "token-do-teste");
        ApiClientOptions options = ApiFixture::fastOptions();
        // The double runs as a program of its own: on a loaded machine its answers take longer
        // than those of the one inside the test.
        options.tryTimeoutMs = 2000;
        options.pollingCacheAgeMs = 0;
        _client = std::make_unique<ApiClient>(_baseUrl, *_store, _secrets.get(), options);
        _repository =
            std::make_unique<OrderRepository>(*_client, *_store, AuthTokenStore(_secrets.get()));
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        _repository.reset();
        _client.reset();
        _double.stop();
        Get::reset();
    }

    void runningOrdersOfEveryKind() {
        setMode("list");
        const auto orders = awaitTask(_repository->getCurrentOrders());
        QVERIFY(orders);
        QStringList kinds;
        for (const OrderModel& o : *orders)
            kinds.append((o.orderType ? o.orderType->text() : QStringLiteral("?")) + "/" +
                         o.createdVia.value_or("?") + (o.scheduled == 1 ? "/scheduled" : "") +
                         (o.isTableOrder() ? "/table" : ""));
        QCOMPARE(kinds, (QStringList{"delivery/catalog_online", "take_away/vendor_app",
                                     "dine_in/vendor_app", "pos/vendor_app/table", "delivery/ifood",
                                     "delivery/catalog_online/scheduled"}));
        QCOMPARE(orders->at(0).troco, 10.2);
        QCOMPARE(orders->at(4).ifoodDisplayId, QStringLiteral("7731"));
    }

    void malformedAndFailingLists() {
        setMode("malformed");
        const auto withBad = awaitTask(_repository->getCurrentOrders());
        QVERIFY(withBad);
        QCOMPARE(withBad->size(), 6);  // the unreadable one is left out
        setMode("fail");
        QVERIFY(!awaitTask(_repository->getCurrentOrders()));
        setMode("list");
    }

    void detailsHistoryAndReasons() {
        const Response details = awaitTask(_repository->getOrderDetails(1006));
        QVERIFY(details.hasStatus(200));
        QVERIFY(details.body["order"]["subscription"].is_object());
        QCOMPARE(details.body["order"]["details"].size(), 2u);
        QVERIFY(awaitTask(_repository->getOrderDetails(1001)).body.is_array());

        const auto page = awaitTask(_repository->getPaginatedOrderList(3, "all"));
        QVERIFY(page);
        QCOMPARE(page->totalSize, 23);
        QCOMPARE(page->orders->size(), 3);
        const auto refunded = awaitTask(_repository->getPaginatedOrderList(1, "refunded"));
        QCOMPARE(refunded->totalSize, 3);
        const auto reasons = awaitTask(_repository->getCancelReasons());
        QCOMPARE(reasons->size(), 3);
    }

    void statusPathKeepsWhatItWasSent() {
        UpdateStatusModel wrongCode;
        wrongCode.orderId = 1001;
        wrongCode.status = QStringLiteral("delivered");
        wrongCode.otp = QStringLiteral("0000");
        const ResponseModel refused = awaitTask(_repository->updateOrderStatus(wrongCode, {}));
        QVERIFY(!refused.isSuccess);
        QCOMPARE(refused.message, QStringLiteral("Código de entrega inválido."));

        UpdateStatusModel confirm;
        confirm.orderId = 1002;
        confirm.status = QStringLiteral("processing");
        confirm.processingTime = QStringLiteral("20");
        const ResponseModel done = awaitTask(_repository->updateOrderStatus(confirm, {}));
        QVERIFY(done.isSuccess);
        QCOMPARE(done.message, QStringLiteral("Status do pedido atualizado"));
        const auto order = awaitTask(_repository->getOrderWithId(1002));
        QVERIFY(order->orderStatus == OrderStatus::processing);
        QVERIFY(order->processing);
    }
};

}  // namespace BackendDoubleOrdersTest

QTEST_GUILESS_MAIN(BackendDoubleOrdersTest::TestBackendDoubleOrders)
#include "tst_backend_double_orders.moc"
