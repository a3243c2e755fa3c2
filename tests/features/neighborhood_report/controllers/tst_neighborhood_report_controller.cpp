/*
 * Drives the report controller through a real repository against a scripted back end, and checks
 * the query it sends and the state it keeps. A fetch starts either through fetchSummary(), whose
 * task a test can hold, or through setDateRange(), after which the test waits for the back end to
 * settle. The loading flag and the kept answer are then compared, also when answers arrive out of
 * order or fail.
 */
#include <QtTest>

#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace NeighborhoodReportControllerTest {

namespace {

const QString& uri = AppConstants::neighborhoodReportUri;

// Builds an answer with a single summary row that carries the same order count as the totals. The
// nested braces matter: the outer pair makes "summary" an array, the inner one its one object.
Json answerOf(const char* top, int orders) {
    return Json{{"totals", {{"total_orders", orders}}},
                {"summary", {{{"neighborhood", top}, {"total_orders", orders}}}},
                {"top_neighborhood", top}};
}

// The order of the members is needed: the repository takes the client of api, and the controller
// takes the repository. The destructor's body runs before any member is destroyed, so pending
// requests can settle while the controller still exists.
struct Fixture {
    ApiFixture api;
    NeighborhoodReportRepository repository{api.client()};
    NeighborhoodReportController controller{repository,
                                            QDateTime(QDate(2026, 3, 17), QTime(14, 5))};
    ~Fixture() { api.settle(); }
};

}  // namespace

// The neighbourhood report's period, date basis and last answer: what is asked, which answer is
// kept, and what a failure leaves.
class TestNeighborhoodReportController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The clock is fixed at 17 March 2026, so the default period runs from the 1st to the 17th,
    // whatever day the test runs on.
    void theMonthSoFarOnTheLaunchDate() {
        Fixture f;
        QVERIFY(f.api.ready());
        QCOMPARE(f.controller.dateFromStr(), QStringLiteral("2026-03-01"));
        QCOMPARE(f.controller.dateToStr(), QStringLiteral("2026-03-17"));
        QCOMPARE(f.controller.dateBasis(), DateBasis::lancamento);
        QVERIFY(!f.controller.isLoading());
        QVERIFY(!f.controller.response());
        f.api.backend().respond("GET", uri, ScriptedResponse::json(200, answerOf("Centro", 4)));
        // The task is held instead of awaited, so that the loading flag can be seen while the
        // answer is still out.
        auto fetching = startTask(f.controller.fetchSummary());
        QVERIFY(f.controller.isLoading());
        QVERIFY(fetching.wait());
        QVERIFY(!f.controller.isLoading());
        QCOMPARE(f.api.backend().requestsTo(uri).last().query,
                 QStringLiteral("date_from=2026-03-01&date_to=2026-03-17&date_basis=lancamento"));
        QVERIFY(f.controller.response());
        QCOMPARE(f.controller.response()->topNeighborhood, std::optional<QString>("Centro"));
    }

    // The basis alone asks nothing; the period set after it carries it in one request.
    void theBasisGoesWithTheNextPeriod() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", uri, ScriptedResponse::json(200, answerOf("Centro", 4)));
        f.controller.setDateBasis(DateBasis::finalizacao);
        // Gives a request time to go out, if there were one; counting at once could miss it and
        // pass for the wrong reason.
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestCount(uri), 0);
        // Starts the fetch by itself and hands back no task here, so settle() is what waits for
        // the answer.
        f.controller.setDateRange(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                  QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QVERIFY(f.controller.isLoading());
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestCount(uri), 1);
        QCOMPARE(f.api.backend().requestsTo(uri).last().query,
                 QStringLiteral("date_from=2026-02-01&date_to=2026-02-28&date_basis=finalizacao"));
        QVERIFY(!f.controller.isLoading());
        QVERIFY(f.controller.response());
    }

    // An answer for an older period that arrives after the newer one is dropped; the loading
    // flag follows the newest request.
    void anOlderAnswerArrivingLastIsDropped() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The answer names the month of the request it belongs to, which lets the end of the test
        // tell which one was kept. Each is held back until released.
        f.api.backend().on("GET", uri, [](const RecordedRequest& request) {
            const bool march = request.query.contains("date_from=2026-03-01");
            return ScriptedResponse::json(200, answerOf(march ? "Março" : "Fevereiro", 1)).held();
        });
        auto march = startTask(f.controller.fetchSummary());
        // March must have reached the back end before February is asked, or the order of the two
        // requests would be left to chance.
        QVERIFY(f.api.backend().waitForHeld(1));
        f.controller.setDateRange(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                  QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QVERIFY(f.api.backend().waitForHeld(2));
        // Only February is released, so the newer request is answered first while March stays
        // held.
        QVERIFY(f.api.backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains("date_from=2026-02-01"); }));
        QTRY_VERIFY(f.controller.response().has_value());
        // Loading is already over although March is still unanswered, because the newest request
        // has its answer.
        QVERIFY(!f.controller.isLoading());
        f.api.backend().releaseHeld();
        // March's task has to end before the comparison, otherwise its late answer might not have
        // arrived yet.
        QVERIFY(march.wait());
        QCOMPARE(f.controller.response()->topNeighborhood, std::optional<QString>("Fevereiro"));
        QVERIFY(!f.controller.isLoading());
    }

    void aFailureLeavesNoAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("throws");
        QTest::newRow("a server error") << 500 << QByteArray("{}") << false;
        QTest::newRow("not found") << 404 << QByteArray("{}") << false;
        // Valid JSON of the wrong shape: an error status ends quietly, but an array where an
        // object is needed throws.
        QTest::newRow("a 200 that is not an object") << 200 << QByteArray("[1, 2]") << true;
    }
    void aFailureLeavesNoAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, throws);
        Fixture f;
        QVERIFY(f.api.ready());
        // A good answer comes first, so that there is something for the failure to clear.
        f.api.backend().respond("GET", uri, ScriptedResponse::json(200, answerOf("Centro", 4)));
        QVERIFY(awaitTask(ended(f.controller.fetchSummary())));
        QVERIFY(f.controller.response());
        f.api.backend().respond("GET", uri,
                                ScriptedResponse::text(status, body, "application/json"));
        bool thrown = false;
        // awaitTask passes the task's exception on to the caller. Any type other than
        // JsonReadError is not caught here and fails the test.
        try {
            awaitTask(f.controller.fetchSummary());
        } catch (const JsonReadError&) {
            thrown = true;
        }
        QCOMPARE(thrown, throws);
        // The earlier "Centro" answer must be gone in each row, also when the fetch threw, and the
        // loading flag must not stay on.
        QVERIFY(!f.controller.response());
        QVERIFY(!f.controller.isLoading());
    }
};

}  // namespace NeighborhoodReportControllerTest

QTEST_MAIN(NeighborhoodReportControllerTest::TestNeighborhoodReportController)
#include "tst_neighborhood_report_controller.moc"
