/*
 * Drives OrderReportController through its repository and client against a scripted backend, and
 * checks the rows, totals, selection and query strings. fetchOrders(true) starts the list again at
 * page 1, while fetchOrders(false) asks for the next page and adds its rows. Toggling a filter
 * starts a reload without giving the test a task to await, so those tests let the traffic settle
 * before they count requests. Fixture holds the whole chain and fixes the current time, which
 * keeps the dates in the queries stable.
 */
#include <QtTest>

#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace OrderReportControllerTest {

namespace {

const QString listPath = AppConstants::orderReportUri;

// A page of `count` orders numbered from `first`, of a period of `total`.
Json page(int first, int count, int total) {
    Json orders = Json::array();
    // page(11, 10, 25) gives the ids 11 to 20, so an id tells which page a row came from.
    for (int i = 0; i < count; ++i) orders.push_back(Json{{"order_id", first + i}});
    // The totals are the same on each page. The waiting amount of deliveries is left out on
    // purpose, so pagesFollowTheTotal() can see it read as 0.
    return Json{{"total_size", total}, {"mesa_count", 4}, {"mesa_received_amount", 80.5},
                {"delivery_count", 21}, {"orders", orders}};
}

// The fixed time of 18 March 2026, 15:00, is where "to=2026-03-18" in the expected queries comes
// from.
struct Fixture {
    explicit Fixture(ApiClientOptions options = ApiFixture::fastOptions())
        : api(options),
          repository(api.client()),
          controller(repository, QDateTime(QDate(2026, 3, 18), QTime(15, 0))) {}

    void reload() { awaitTask(ended(controller.fetchOrders(true))); }
    void next() { awaitTask(ended(controller.fetchOrders(false))); }
    // Needs at least one request to the list so far, because last() on an empty list is not
    // allowed.
    QString lastQuery() { return api.backend().requestsTo(listPath).last().query; }
    // The requests of the list once the reload a toggle started has ended.
    int settledRequests() {
        api.settle();
        // Counts from the start of the fixture, so the expected numbers in a test grow with each
        // reload.
        return api.backend().requestCount(listPath);
    }

    // The order of these members matters: the repository is built from the client of api and the
    // controller from the repository, and they are destroyed in reverse.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    OrderReportRepository repository;
    OrderReportController controller;
};

}  // namespace

class TestOrderReportController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 25 orders: pages of 10, 20 and 25 rows, then nothing more is asked for.
    void pagesFollowTheTotal() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The answers are used up in this order, one for each request.
        f.api.backend().respondSequence(
            "GET", listPath,
            {ScriptedResponse::json(200, page(1, 10, 25)),
             ScriptedResponse::json(200, page(11, 10, 25)),
             ScriptedResponse::json(200, page(21, 5, 25))});
        f.reload();
        QCOMPARE(f.controller.orders()->size(), 10);
        // The offset is the page number and not a count of rows: the second page asks for
        // offset=2, not 10.
        QVERIFY(f.lastQuery().startsWith("limit=10&offset=1&from=2020-01-01&to=2026-03-18&"));
        QCOMPARE(f.controller.mesaCount(), 4);
        QCOMPARE(f.controller.mesaReceivedAmount(), 80.5);
        QCOMPARE(f.controller.deliveryCount(), 21);
        QCOMPARE(f.controller.deliveryWaitingAmount(), 0.0);
        f.next();
        QCOMPARE(f.controller.orders()->size(), 20);
        QVERIFY(f.lastQuery().startsWith("limit=10&offset=2&"));
        f.next();
        QCOMPARE(f.controller.orders()->size(), 25);
        QCOMPARE(f.controller.orders()->last().orderId, std::optional<qint64>(25));
        // 10 + 10 + 5 rows equal the total of 25, so this call sends nothing and the page stays at
        // 3.
        f.next();
        QCOMPARE(f.api.backend().requestCount(listPath), 3);
        QCOMPARE(f.controller.currentPage(), 3);
        QVERIFY(f.api.settle());
    }

    // An answer without rows empties the list but its totals stand; a failed first page empties
    // it too and keeps the totals; a failed further page keeps the rows and is asked again.
    void failuresKeepWhatTheyShould() {
        Fixture f;
        QVERIFY(f.api.ready());
        // In order of use: a reload without rows, a failed reload, a first page of 10 out of 12, a
        // failed second page, and the same page answered.
        f.api.backend().respondSequence(
            "GET", listPath,
            {ScriptedResponse::json(200, Json{{"total_size", 0}, {"delivery_count", 7}}),
             ScriptedResponse::json(500, Json::object()),
             ScriptedResponse::json(200, page(1, 10, 12)),
             ScriptedResponse::json(500, Json::object()),
             ScriptedResponse::json(200, page(11, 2, 12))});
        f.reload();
        // The list has to exist before it is asked whether it is empty, which keeps "loaded, no
        // rows" apart from "not loaded yet".
        QVERIFY(f.controller.orders() && f.controller.orders()->isEmpty());
        QCOMPARE(f.controller.deliveryCount(), 7);
        QCOMPARE(f.controller.mesaCount(), 0);
        f.reload();
        QVERIFY(f.controller.orders() && f.controller.orders()->isEmpty());
        QCOMPARE(f.controller.deliveryCount(), 7);
        f.reload();
        QCOMPARE(f.controller.orders()->size(), 10);
        f.next();
        QCOMPARE(f.controller.orders()->size(), 10);
        // The page number moves on only when a page arrives, which is why the next call asks for
        // offset=2 again.
        QCOMPARE(f.controller.currentPage(), 1);
        QVERIFY(!f.controller.isLoadingMore());
        f.next();
        QVERIFY(f.lastQuery().startsWith("limit=10&offset=2&"));
        QCOMPARE(f.controller.orders()->size(), 12);
        QVERIFY(f.api.settle());
    }

    // A further page that answers after a new reload began is not added to the new list.
    void aLatePageOfAnEarlierListIsDropped() {
        Fixture f(ApiFixture::heldAnswerOptions());
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(200, page(1, 10, 30)));
        f.reload();
        ScriptedResponse held = ScriptedResponse::json(200, page(11, 10, 30));
        // The backend keeps this answer back until releaseHeld(), so the test decides when the
        // late page arrives.
        held.hold = true;
        f.api.backend().respond("GET", listPath, held);
        // Starts the fetch without waiting for it; awaiting it here would block, as its answer is
        // being held.
        StartedTask<void> further(f.controller.fetchOrders(false));
        // Makes sure that the further page was asked for before the reload starts. Without this
        // wait the two could run in the other order.
        QVERIFY(f.api.backend().waitForHeld(1, 60'000));
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(200, page(500, 3, 3)));
        f.reload();
        QCOMPARE(f.controller.orders()->size(), 3);
        // Released only once the new list stands. If the ten late rows were added, the list would
        // hold 13 instead of 3.
        f.api.backend().releaseHeld();
        QVERIFY(further.wait(60'000));
        QCOMPARE(f.controller.orders()->size(), 3);
        QCOMPARE(f.controller.orders()->first().orderId, std::optional<qint64>(500));
        // Both flags have to be down, although the late answer was thrown away and not added.
        QVERIFY(!f.controller.isLoading() && !f.controller.isLoadingMore());
        QVERIFY(f.api.settle());
    }

    void togglesNeverEmptyAFilter() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(200, page(1, 1, 1)));
        f.controller.toggleLogin(QStringLiteral("guest"));
        f.controller.toggleLogin(QStringLiteral("logged"));
        // One request for each toggle: guest and logged are taken out in turn, and only app is
        // left.
        QCOMPARE(f.settledRequests(), 2);
        // The last origin left: nothing changes and nothing is sent.
        f.controller.toggleLogin(QStringLiteral("app"));
        QCOMPARE(f.settledRequests(), 2);
        QCOMPARE(f.controller.logins(), QStringList{"app"});
        // Without deliveries the origins are all three again, and all three still travel.
        f.controller.toggleType(QStringLiteral("delivery"));
        QCOMPARE(f.settledRequests(), 3);
        QCOMPARE(f.controller.logins(), (QStringList{"guest", "logged", "app"}));
        QVERIFY(f.lastQuery().contains("&types[]=mesa&login[]=guest&login[]=logged&login[]=app&"));
        // mesa is the last type left, so it is kept just like the last origin, and the count stays
        // at 3.
        f.controller.toggleType(QStringLiteral("mesa"));
        QCOMPARE(f.settledRequests(), 3);
        // Off and on again: pix travels last.
        f.controller.togglePaymentMethod(QStringLiteral("pix"));
        f.controller.togglePaymentMethod(QStringLiteral("pix"));
        // Both toggles reload, although the set of methods is the same at the end as at the start.
        QCOMPARE(f.settledRequests(), 5);
        QVERIFY(f.lastQuery().endsWith(
            "&payment_methods[]=dinheiro&payment_methods[]=credito&payment_methods[]=debito"
            "&payment_methods[]=crediario&payment_methods[]=pix"));
        f.controller.toggleStatusGroup(QStringLiteral("completed"));
        QCOMPARE(f.settledRequests(), 6);
        QVERIFY(f.lastQuery().contains("&status_groups[]=in_progress&status_groups[]=canceled&"));
    }

    void theSearchAndThePeriodReload() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(200, page(1, 1, 1)));
        awaitTask(ended(f.controller.setSearchText(QStringLiteral("12 & 13"))));
        // The "&" in the text has to travel as %26; sent as it is, it would end the parameter and
        // cut the search to "12 ".
        QVERIFY(f.lastQuery().endsWith("&search=12%20%26%2013"));
        awaitTask(ended(f.controller.setSearchText(QString())));
        // An empty text clears the search, and the parameter then disappears from the query
        // instead of being sent without a value.
        QVERIFY(!f.controller.searchText());
        QVERIFY(!f.lastQuery().contains("search"));
        // The basis only takes effect with the period the picker hands over next.
        f.controller.setDateBasis(DateBasis::finalizacao);
        // The two requests are those of the searches above; choosing the basis has sent nothing.
        QCOMPARE(f.api.backend().requestCount(listPath), 2);
        awaitTask(ended(f.controller.setDateRange(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2026, 2, 28), QTime(0, 0)))));
        QVERIFY(f.lastQuery().startsWith(
            "limit=10&offset=1&from=2026-02-01&to=2026-02-28&date_basis=finalizacao&"));
        QVERIFY(f.api.settle());
    }

    // The selection outlives reloads and filter changes; only leaving the mode empties it. The
    // export then asks for exactly the picked orders.
    void theSelectionIsWhatTheExportAsksFor() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", listPath, ScriptedResponse::json(200, page(1, 10, 30)));
        f.api.backend().respond("GET", AppConstants::orderReportExportUri,
                                ScriptedResponse::json(200, Json::parse(R"({"orders":[{}]})")));
        f.reload();
        f.controller.toggleSelectionMode();
        f.controller.toggleOrderSelected(3);
        f.controller.toggleOrderSelected(7);
        f.controller.toggleOrderSelected(3);
        f.controller.toggleOrderSelected(9);
        // 3 was toggled twice and is out again. The others keep the order in which they were
        // picked.
        QCOMPARE(f.controller.selectedOrderIds(), (QList<qint64>{7, 9}));
        f.controller.toggleType(QStringLiteral("mesa"));
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller.selectedOrderIds(), (QList<qint64>{7, 9}));
        QCOMPARE(awaitTask(f.controller.fetchExportRows()).size(), 1);
        // The query is compared whole: with orders picked, neither the period nor a filter is sent
        // along.
        QCOMPARE(f.api.backend().requestsTo(AppConstants::orderReportExportUri).last().query,
                 QStringLiteral("order_ids[]=7&order_ids[]=9"));
        f.controller.selectAllLoaded();
        QCOMPARE(f.controller.selectedOrderIds().size(), 10);
        // The page holds 1 to 10. Orders already picked keep their place at the front and the rest
        // follow, so 7 and 9 are not added twice.
        QCOMPARE(f.controller.selectedOrderIds().mid(0, 3), (QList<qint64>{7, 9, 1}));
        f.controller.toggleSelectionMode();
        QVERIFY(f.controller.selectedOrderIds().isEmpty());
        // With nothing picked, the export falls back to the period and the filters. Only delivery
        // is left as a type because mesa was toggled off above.
        awaitTask(f.controller.fetchExportRows());
        QVERIFY(f.api.backend()
                    .requestsTo(AppConstants::orderReportExportUri)
                    .last()
                    .query.startsWith("from=2020-01-01&to=2026-03-18&date_basis=lancamento"
                                      "&types[]=delivery&"));
        QVERIFY(!f.controller.isExporting());
        QVERIFY(f.api.settle());
    }
};

}  // namespace OrderReportControllerTest

// The controller runs here without a screen, so a core application and its event loop are enough.
QTEST_GUILESS_MAIN(OrderReportControllerTest::TestOrderReportController)
#include "tst_order_report_controller.moc"
