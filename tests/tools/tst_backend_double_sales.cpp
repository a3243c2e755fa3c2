#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/fiscal/domain/repositories/fiscal_pending_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace BackendDoubleSalesTest {

namespace {

// A counter sale's POS order as the cash register places it: two plain lines, paid in cash.
Json counterSale() {
    Json line = {{"food_id", 8},
                 {"price", 23.9},
                 {"quantity", 1},
                 {"variant", {""}},
                 {"variation", Json::array()},
                 {"add_on_ids", Json::array()},
                 {"add_on_qtys", Json::array()}};
    Json juice = line;
    juice["food_id"] = 9;
    juice["price"] = 27.9;
    return {{"cart", Json::array({line, juice})},
            {"order_amount", 49.29},
            {"paid_amount", 49.29},
            {"restaurant_id", 10},
            {"payment_method", "dinheiro"},
            {"order_type", "pos"},
            {"discount", 0},
            {"tax", 0},
            {"troco", 50.71}};
}

// A minute for each answer: the double is a program of its own, and on a loaded machine its
// first answers come slowly.
constexpr int answerMs = 60'000;

}  // namespace

// The standalone double's sales as the program reads them back: the orders it creates are known
// to the order's reads, its sizes carry whole prices, and its pending fiscal documents follow the
// period asked for and move on when a re-issue is asked.
class TestBackendDoubleSales : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    qint64 place(const Json& body) {
        PosRepository pos(_double.client(), _double.store());
        const Response placed = awaitTask(pos.placeOrder(body), answerMs);
        if (!placed.hasStatus(200)) return -1;
        return JsonReader(placed.body).integer("order_id").value_or(-1);
    }

private Q_SLOTS:
    void initTestCase() {
        ApiClientOptions options = ApiFixture::fastOptions();
        options.pollingCacheAgeMs = 0;
        QVERIFY2(_double.start(options), qPrintable(_double.error()));
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() { _double.stop(); }

    // Every order the double places answers its reads as the back end's do, so the receipt of a
    // counter sale or of a table's order can be printed.
    void everyPlacedOrderIsKnownToItsReads_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("counter sale") << false;
        QTest::newRow("table order") << true;
    }
    void everyPlacedOrderIsKnownToItsReads() {
        QFETCH(bool, table);
        Json body = counterSale();
        if (table) {
            body["table_number"] = 4;
            body.erase("troco");
        }
        const qint64 id = place(body);
        QVERIFY(id > 0);
        OrderRepository orders(_double.client(), AuthTokenStore(&_double.secrets()));
        const std::optional<OrderModel> order = awaitTask(orders.getOrderWithId(id), answerMs);
        QVERIFY(order);
        QCOMPARE(order->id, std::optional<qint64>(id));
        QCOMPARE(order->orderAmount, std::optional<double>(49.29));
        QVERIFY(order->orderType && *order->orderType == OrderType::pos);
        QCOMPARE(order->troco, table ? std::optional<double>() : std::optional<double>(50.71));
        const Response details = awaitTask(orders.getOrderDetails(id), answerMs);
        QVERIFY(details.hasStatus(200));
        QCOMPARE(details.body.size(), std::size_t(2));
        const OrderDetailsModel first = OrderDetailsModel::fromJson(details.body.at(0));
        QCOMPARE(first.price, std::optional<double>(23.9));
        QCOMPARE(first.quantity, std::optional<qint64>(1));
        // The line names the catalogue's product, as the receipt prints it.
        QVERIFY(first.foodDetails && first.foodDetails->name &&
                first.foodDetails->name->contains(QStringLiteral("nº 8")));
    }

    // A size option's price is the product's whole price in that size: never below the list
    // price, growing with the size.
    void sizesCarryWholePrices() {
        RestaurantRepository restaurant(_double.client());
        const std::optional<ProductModel> page = awaitTask(
            restaurant.getProductList(QStringLiteral("1"), QStringLiteral("all"), 100), answerMs);
        QVERIFY(page && page->products);
        int sized = 0;
        for (const Product& product : *page->products) {
            if (!ProductPricing::sizeVariationOf(product) || product.multiSaborSlot) continue;
            ++sized;
            const double list = product.price.value_or(0);
            const std::optional<double> small = ProductPricing::priceForSize(product, "Pequeno");
            const std::optional<double> medium = ProductPricing::priceForSize(product, "Médio");
            const std::optional<double> large = ProductPricing::priceForSize(product, "Grande");
            QVERIFY(small && medium && large);
            QCOMPARE(*small, list);
            QVERIFY2(*medium > *small && *large > *medium,
                     qPrintable(product.name.value_or(QString())));
        }
        QVERIFY(sized > 10);
    }

    // The pending documents are of the days before the double's start: the default period of a
    // month lists them, a period of long ago lists none; a re-issue sends the blocked one again.
    void pendingDocumentsFollowThePeriodAndMoveOnWhenReissued() {
        FiscalPendingDocumentRepository pending(_double.client());
        const QDate today = DoubleProgram::fixtureMoment().date();
        const auto month = awaitTask(pending.getList(today.addMonths(-1), today, {}), answerMs);
        QVERIFY(month);
        QCOMPARE(month->size(), 2);
        const auto longAgo =
            awaitTask(pending.getList(today.addMonths(-3), today.addMonths(-2), {}), answerMs);
        QVERIFY(longAgo);
        QVERIFY(longAgo->isEmpty());

        QCOMPARE(month->first().status, QStringLiteral("blocked_missing_fiscal_data"));
        FiscalReportRepository report(_double.client());
        QVERIFY(awaitTask(report.reemitir(month->first().orderId), answerMs));
        const auto after = awaitTask(pending.getList(today.addMonths(-1), today, {}), answerMs);
        QVERIFY(after);
        QCOMPARE(after->first().status, QStringLiteral("requested"));
        QVERIFY(!after->first().errorMessage);
        // A document already with the authority is not sent again.
        QCOMPARE(after->at(1).status, QStringLiteral("requested"));
        QVERIFY(!awaitTask(report.reemitir(after->at(1).orderId), answerMs));
    }
};

}  // namespace BackendDoubleSalesTest

QTEST_GUILESS_MAIN(BackendDoubleSalesTest::TestBackendDoubleSales)
#include "tst_backend_double_sales.moc"
