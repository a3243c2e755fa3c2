#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/helpers/order_details_rules.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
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

    DoubleProgramClient _double;
    std::unique_ptr<OrderRepository> _repository;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    void setMode(const char* mode) {
        const Response r = awaitTask(_double.client().postData(
            QStringLiteral("/double-control/orders/current-mode"), Json{{"mode", mode}}));
        QVERIFY(r.hasStatus(200));
    }

private Q_SLOTS:
    void initTestCase() {
        ApiClientOptions options = ApiFixture::fastOptions();
        options.pollingCacheAgeMs = 0;
        QVERIFY2(_double.start(options), qPrintable(_double.error()));
        _repository =
            std::make_unique<OrderRepository>(_double.client(), AuthTokenStore(&_double.secrets()));
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        _repository.reset();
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

    // Every order the double serves (running, reached by id, in the history) is known to both
    // details endpoints, and its amount is the total the details screen sums from its lines.
    void everyOrderHasDetailsThatAddUpToItsAmount() {
        setMode("list");
        QList<OrderModel> orders =
            awaitTask(_repository->getCurrentOrders()).value_or(QList<OrderModel>());
        QCOMPARE(orders.size(), 6);
        for (qint64 id : {123, 124, 125, 126}) {
            const std::optional<OrderModel> order = awaitTask(_repository->getOrderWithId(id));
            QVERIFY2(order, qPrintable(QString::number(id)));
            orders.append(*order);
        }
        const auto history = awaitTask(_repository->getPaginatedOrderList(1, "all"));
        QVERIFY(history && history->orders && !history->orders->isEmpty());
        for (const OrderModel& listed : *history->orders) {
            const std::optional<OrderModel> order =
                awaitTask(_repository->getOrderWithId(*listed.id));
            QVERIFY2(order, qPrintable(QString::number(*listed.id)));
            QCOMPARE(order->orderAmount, listed.orderAmount);
            orders.append(*order);
        }
        QSet<double> amounts;
        for (const OrderModel& order : orders) {
            const Response answer = awaitTask(_repository->getOrderDetails(*order.id));
            QVERIFY2(answer.hasStatus(200), qPrintable(QString::number(*order.id)));
            const Json& body = answer.body;
            const Json& lines = body.is_array() ? body : body["order"]["details"];
            QList<OrderDetailsModel> read;
            for (const Json& line : lines) read.append(OrderDetailsModel::fromJson(line));
            const double total = OrderDetailsRules::moneySummary(order, read).total;
            QVERIFY2(qAbs(total - order.orderAmount.value_or(-1)) < 0.005,
                     qPrintable(QStringLiteral("#%1: %2 against %3")
                                    .arg(*order.id)
                                    .arg(total)
                                    .arg(order.orderAmount.value_or(-1))));
            amounts.insert(order.orderAmount.value_or(0));
        }
        // Not one figure for all: the history's orders differ in size.
        QVERIFY(amounts.size() > 3);
    }

    // The orders' dates are placed around the moment given (the tests' fixed clock by default),
    // and around the double's own start when none is given, so a person sees fresh orders.
    void datesFollowTheStart() {
        setMode("list");
        const auto fixed = awaitTask(_repository->getCurrentOrders());
        QVERIFY(fixed);
        QCOMPARE(fixed->first().createdAt, std::optional<QString>("2024-05-10 19:02:00"));

        // Without a start time the double places its dates around the moment it started, which
        // lies between the two readings of the clock taken before and after its start (its
        // texts hold whole seconds). However long the start and the requests take on a busy
        // machine, that is what its dates must follow, not the moment they are read.
        DoubleProgram fresh;
        fresh.setStartTime(QDateTime());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY2(fresh.start(), qPrintable(fresh.error()));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        ApiClient client(fresh.baseUrl(), _double.store(), &_double.secrets(),
                         ApiFixture::fastOptions());
        OrderRepository repository(client, AuthTokenStore(&_double.secrets()));
        const auto orders = awaitTask(repository.getCurrentOrders());
        QVERIFY(orders);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QDateTime created =
            QDateTime::fromString(orders->first().createdAt.value_or(QString()), format);
        QVERIFY(created.isValid());
        const QDateTime startedAt = created.addSecs(43 * 60);
        QVERIFY2(before <= startedAt && startedAt <= after, qPrintable(startedAt.toString(format)));
        const auto history = awaitTask(repository.getPaginatedOrderList(1, "all"));
        QVERIFY(history && history->orders);
        for (const OrderModel& o : *history->orders) {
            const QDateTime at = QDateTime::fromString(o.createdAt.value_or(QString()), format);
            QVERIFY2(at.isValid() && at < after && before.addSecs(-24 * 3600) <= at,
                     qPrintable(o.createdAt.value_or(QString())));
        }
        fresh.stop();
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

    // Last: it adds an order to the running ones.
    void anOrderPlacedAtTheCounterIsRunning() {
        const Json body{{"cart", Json::array()},
                        {"order_amount", 62.0},
                        {"order_type", "delivery"},
                        {"payment_method", "cash_on_delivery"},
                        {"contact_person_name", "Ana Souza"},
                        {"address", "Rua das Flores, 12 - Centro"},
                        {"delivery_charge", 7.0},
                        {"matched_neighborhood", "Centro"}};
        const Response placed = awaitTask(
            _double.client().postData(QStringLiteral("/api/v1/vendor/pos/place-order"), body));
        QVERIFY(placed.hasStatus(200));
        const qint64 id = placed.body.value("order_id", 0LL);
        const auto order = awaitTask(_repository->getOrderWithId(id));
        QVERIFY(order);
        QCOMPARE(order->orderAmount.value_or(0), 62.0);
        QVERIFY(order->orderType && order->orderType->text() == QStringLiteral("delivery"));
        const auto running = awaitTask(_repository->getCurrentOrders());
        QVERIFY(running);
        QVERIFY(std::any_of(running->begin(), running->end(),
                            [id](const OrderModel& o) { return o.id == id; }));
        // The neighbourhood fees are served beside the orders.
        const Response fees = awaitTask(_double.client().getData(AppConstants::deliveryFeesUri));
        QVERIFY(fees.hasStatus(200));
        QCOMPARE(fees.body.size(), size_t(7));
    }

    // The counter's payment routes share the orders' path: an edit and a finalisation still reach
    // the order. The edit keeps what it was sent on the order; the lines the details serve are
    // the order's own as before (the double does not rebuild them from the sent cart).
    void anEditAndAFinalisationReachTheOrder() {
        const auto before = awaitTask(_repository->getOrderDetails(1001));
        QVERIFY(before.hasStatus(200));
        const Json edit{{"order_type", "delivery"},
                        {"order_note", "Portão azul"},
                        {"cart", Json::array({{{"food_id", 10511}, {"quantity", 3}}})}};
        const Response edited = awaitTask(_double.client().postData(
            QStringLiteral("/api/v1/vendor/orders/1001/edit-delivery"), edit));
        QVERIFY(edited.hasStatus(200));
        const auto order = awaitTask(_repository->getOrderWithId(1001));
        QVERIFY(order);
        QCOMPARE(order->orderNote, QStringLiteral("Portão azul"));
        const auto after = awaitTask(_repository->getOrderDetails(1001));
        QCOMPARE(after.body.dump(), before.body.dump());
        const Response finalized = awaitTask(
            _double.client().postData(QStringLiteral("/api/v1/vendor/orders/1001/finalize"),
                                      Json{{"payment_method", "cash_on_delivery"}}));
        QVERIFY(finalized.hasStatus(200));
        const Response unknown = awaitTask(_double.client().postData(
            QStringLiteral("/api/v1/vendor/orders/1001/unknown"), Json::object()));
        QVERIFY(!unknown.isOkOrCreated());
    }
};

}  // namespace BackendDoubleOrdersTest

QTEST_GUILESS_MAIN(BackendDoubleOrdersTest::TestBackendDoubleOrders)
#include "tst_backend_double_orders.moc"
