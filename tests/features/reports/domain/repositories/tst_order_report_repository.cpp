/*
 * Pins down the request URIs an order report repository builds and what it makes of the replies.
 * The two URI tests call static builders, so they need no client or server; the two reading tests
 * script a reply in an API fixture, await the repository's task and compare the optional fields
 * that come back. The filters and the query text they should produce are kept side by side, so a
 * change to one needs the same change in the other. A failed list request gives an empty optional,
 * a failed export an empty list.
 */
#include <QtTest>

#include "features/reports/domain/repositories/order_report_repository.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

// Lets the filters travel in a test table: QTest::addColumn and QFETCH store values by metatype.
// The macro has to stand outside any namespace and before its first use.
Q_DECLARE_METATYPE(OrderReportFilters)

namespace OrderReportRepositoryTest {

namespace {

// The query part for the four lists that filters() fills, in the same order. Dates, basis, page
// and search stay out because the rows vary them.
const QString defaults =
    "types[]=mesa&types[]=delivery&login[]=guest&login[]=logged&login[]=app"
    "&status_groups[]=in_progress&status_groups[]=completed&status_groups[]=canceled"
    "&payment_methods[]=dinheiro&payment_methods[]=pix&payment_methods[]=credito"
    "&payment_methods[]=debito&payment_methods[]=crediario";

// Sets no dateBasis, yet the rows that use it untouched expect date_basis=lancamento, so they also
// hold the struct's default in place.
OrderReportFilters filters() {
    OrderReportFilters f;
    f.from = QStringLiteral("2020-01-01");
    f.to = QStringLiteral("2025-03-31");
    f.types = {"mesa", "delivery"};
    f.logins = {"guest", "logged", "app"};
    f.statusGroups = {"in_progress", "completed", "canceled"};
    f.paymentMethods = {"dinheiro", "pix", "credito", "debito", "crediario"};
    return f;
}

}  // namespace

class TestOrderReportRepository final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot first and then calls the slot of the same name without "_data" once
    // per row. The offset parameter carries the page number itself, not a count of skipped orders:
    // page 2 with a limit of 10 is offset=2.
    void theListAsksForItsPage_data() {
        QTest::addColumn<OrderReportFilters>("filters");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("uri");
        QTest::newRow("the defaults on page 2")
            << filters() << 2
            << "/api/v1/vendor/get-order-report?limit=10&offset=2&from=2020-01-01&to=2025-03-31"
               "&date_basis=lancamento&" + defaults;
        // Values are written in list order, not in a fixed one. Here pix was moved to the end, as
        // happens when it is switched off and on again, so payment_methods[]=pix comes last in the
        // URI.
        OrderReportFilters narrowed = filters();
        narrowed.dateBasis = DateBasis::finalizacao;
        narrowed.types = {"mesa"};
        narrowed.statusGroups = {"canceled"};
        narrowed.paymentMethods = {"dinheiro", "credito", "debito", "crediario", "pix"};
        QTest::newRow("narrowed, by completion, pix switched off and on")
            << narrowed << 1
            << "/api/v1/vendor/get-order-report?limit=10&offset=1&from=2020-01-01&to=2025-03-31"
               "&date_basis=finalizacao&types[]=mesa&login[]=guest&login[]=logged&login[]=app"
               "&status_groups[]=canceled&payment_methods[]=dinheiro&payment_methods[]=credito"
               "&payment_methods[]=debito&payment_methods[]=crediario&payment_methods[]=pix";
        // Reserved characters in the search must be percent-encoded or the query would break
        // apart: & becomes %26, = becomes %3D, + becomes %2B, a space %20 and # %23. The brackets
        // in the parameter names stay as they are.
        OrderReportFilters searched = filters();
        searched.search = QStringLiteral("a&b=c+d #1");
        QTest::newRow("a search keeps its &, =, + and #")
            << searched << 1
            << "/api/v1/vendor/get-order-report?limit=10&offset=1&from=2020-01-01&to=2025-03-31"
               "&date_basis=lancamento&" + defaults + "&search=a%26b%3Dc%2Bd%20%231";
        // An empty search drops the parameter altogether; a bare "search=" at the end would fail
        // the comparison.
        OrderReportFilters empty = filters();
        empty.search = QString();
        QTest::newRow("an empty search is none")
            << empty << 3
            << "/api/v1/vendor/get-order-report?limit=10&offset=3&from=2020-01-01&to=2025-03-31"
               "&date_basis=lancamento&" + defaults;
    }
    void theListAsksForItsPage() {
        QFETCH(OrderReportFilters, filters);
        QFETCH(int, page);
        QFETCH(QString, uri);
        QCOMPARE(OrderReportRepository::buildUri(filters, page), uri);
    }

    // Picked ids and filters exclude each other in the export. The URI has no limit or offset in
    // either form, unlike the list's.
    void theExportAsksForIdsOrForTheFilters_data() {
        QTest::addColumn<OrderReportFilters>("filters");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("uri");
        // The same filters serve the first two rows, so only the id list decides. With 31, 7 and
        // 120 given, no date or search appears and the ids are not sorted; with an empty list the
        // filters return, "ã" being sent as its two UTF-8 bytes, %C3%A3.
        OrderReportFilters searched = filters();
        searched.search = QStringLiteral("João & Cia");
        QTest::newRow("the picked orders only, in their order, whatever the filters")
            << searched << QList<qint64>{31, 7, 120}
            << "/api/v1/vendor/get-order-report-export?order_ids[]=31&order_ids[]=7"
               "&order_ids[]=120";
        QTest::newRow("the filters with the list's search")
            << searched << QList<qint64>{}
            << "/api/v1/vendor/get-order-report-export?from=2020-01-01&to=2025-03-31"
               "&date_basis=lancamento&" + defaults + "&search=Jo%C3%A3o%20%26%20Cia";
        // Cleared dates leave out from and to, and the next parameter must then follow the "?"
        // directly, without a stray "&".
        OrderReportFilters open = filters();
        open.from.clear();
        open.to.clear();
        open.dateBasis = DateBasis::finalizacao;
        QTest::newRow("without a period the basis comes first")
            << open << QList<qint64>{}
            << "/api/v1/vendor/get-order-report-export?date_basis=finalizacao&" + defaults;
    }
    void theExportAsksForIdsOrForTheFilters() {
        QFETCH(OrderReportFilters, filters);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, uri);
        QCOMPARE(OrderReportRepository::buildExportUri(filters, ids), uri);
    }

    // Numbers sent as texts are read as numbers; a table number as whatever text it is.
    void aPageIsReadWithItsTotals() {
        // The fixture must report ready before its client is used. QVERIFY returns from the slot
        // on failure, so nothing below runs on a fixture that did not start.
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        OrderReportRepository repository(api.client());
        // The reply has to be scripted before getOrders() is called. It mixes texts and numbers on
        // purpose: "3" must be read as the count 3 and "120.5" as an amount.
        api.backend().respond("GET", AppConstants::orderReportUri,
                              ScriptedResponse::json(200, Json::parse(R"({
            "total_size":25,"limit":10,"mesa_count":"3","mesa_received_amount":"120.5",
            "delivery_count":2,"delivery_waiting_amount":40,
            "orders":[{"order_id":"901","order_amount":"45.9","order_type":"pos",
                       "table_number":12,"payment_status":"paid","is_guest":1},
                      {"order_id":902,"created_via":"vendor_app","order_status":"delivered"}]})")));
        const std::optional<OrderReportResponse> page =
            awaitTask(repository.getOrders(filters(), 1));
        // Guards the dereferences below: on an empty optional the slot ends here.
        QVERIFY(page);
        QCOMPARE(page->totalSize, std::optional<qint64>(25));
        QCOMPARE(page->mesaCount, std::optional<qint64>(3));
        QCOMPARE(page->mesaReceivedAmount, std::optional<double>(120.5));
        // The reply has no waiting amount for mesa, and a missing key stays an empty optional
        // instead of turning into 0.
        QCOMPARE(page->mesaWaitingAmount, std::optional<double>());
        QCOMPARE(page->deliveryWaitingAmount, std::optional<double>(40));
        QCOMPARE(page->orders->size(), 2);
        const OrderReportItem& first = page->orders->at(0);
        QCOMPARE(first.orderId, std::optional<qint64>(901));
        QCOMPARE(first.orderAmount, std::optional<double>(45.9));
        // The first order is of type "pos" with a table number and counts as mesa. The second
        // carries neither key and must not.
        QVERIFY(first.isMesa());
        QCOMPARE(first.tableNumber, std::optional<QString>("12"));
        // The flag arrives as the number 1 and is read as true.
        QCOMPARE(first.isGuest, std::optional<bool>(true));
        QVERIFY(page->orders->at(1).isFromVendorApp());
        QVERIFY(!page->orders->at(1).isMesa());

        // From here the same endpoint answers 500. The repository reports that as an empty
        // optional, not as a page without orders.
        api.backend().respond("GET", AppConstants::orderReportUri,
                              ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(repository.getOrders(filters(), 1)));
        QVERIFY(api.settle());
    }

    void theExportRowsComeUnderOrders() {
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        OrderReportRepository repository(api.client());
        api.backend().respond("GET", AppConstants::orderReportExportUri,
                              ScriptedResponse::json(200, Json::parse(R"({"orders":[
            {"order_id":5,"customer_name":"Ana","items":"2x Pizza","commission_amount":0,
             "service_fee_status":"pago"}]})")));
        // The empty braces mean no picked ids, so this request takes the filter form of the export
        // URI.
        const QList<OrderExportRow> rows = awaitTask(repository.getExportRows(filters(), {}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().customerName, std::optional<QString>("Ana"));
        // A commission of 0 that was sent stays a value, while the fee amount is empty because
        // only the fee's status was sent.
        QCOMPARE(rows.first().commissionAmount, std::optional<double>(0));
        QCOMPARE(rows.first().serviceFeeAmount, std::optional<double>());
        // A successful reply whose rows sit under another key counts as having no rows.
        api.backend().respond("GET", AppConstants::orderReportExportUri,
                              ScriptedResponse::json(200, Json::parse(R"({"data":[]})")));
        QVERIFY(awaitTask(repository.getExportRows(filters(), {5})).isEmpty());
        // A refused request also ends in an empty list, so the list alone does not tell a caller
        // whether the export failed or had nothing in it.
        api.backend().respond("GET", AppConstants::orderReportExportUri,
                              ScriptedResponse::json(403, Json::object()));
        QVERIFY(awaitTask(repository.getExportRows(filters(), {})).isEmpty());
        QVERIFY(api.settle());
    }
};

}  // namespace OrderReportRepositoryTest

// Runs the slots under a QCoreApplication, which gives an event loop without needing a display.
// The .moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(OrderReportRepositoryTest::TestOrderReportRepository)
#include "tst_order_report_repository.moc"
