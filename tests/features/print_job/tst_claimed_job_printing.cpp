/*
 * Drives ClaimedJobPrinting from a claimed job to the print queues, with scripted back end answers
 * and a transport that records its sends. The Printing fixture connects it, through the Deps
 * callbacks, to a routing with the default printer caixa and the point cozinha, which takes food
 * 1. A case scripts the order endpoints, runs one job to its end and compares the returned bool,
 * the queues reached and the requests made. The template callback also notes whether the
 * controller was marked as printing a claimed job at that moment, and most cases check that the
 * mark is gone afterwards.
 */
#include <QtTest>

#include <stdexcept>

#include "features/print_job/controllers/claimed_job_printing.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "features/print_job/print_routing_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ClaimedJobPrintingTest {

using namespace PrintRoutingFixture;

namespace {

// The shorter path /api/v1/vendor/order is another endpoint: this one gives the lines, with or
// without their order, and that one gives the order alone.
const QString orderDetailsPath = QStringLiteral("/api/v1/vendor/order-details");

// The food id decides the route. Coxinha is sent with id 1, which the cozinha point takes, and
// Suco with id 2, which has no point in this fixture.
Json orderLine(int food, const char* name) {
    return Json{
        {"food_id", food}, {"price", 10}, {"quantity", 1}, {"food_details", {{"name", name}}}};
}

// A take-away order: its receipt goes to the user's printer, the coxinha's comanda to the
// kitchen.
Json orderAnswer(const char* detailsAt = "order") {
    // detailsAt places the lines: "order" puts them inside the order and "body" beside it, and
    // another text, such as "none", leaves them out. The amount of 20 is the two lines at 10 each.
    Json order{{"id", 501}, {"order_type", "take_away"}, {"order_amount", 20}};
    const Json details = Json::array({orderLine(1, "Coxinha"), orderLine(2, "Suco")});
    Json body{{"order", order}};
    // The std::string is needed for a comparison by content; two plain char pointers would be
    // compared by address.
    if (std::string(detailsAt) == "order") body["order"]["details"] = details;
    if (std::string(detailsAt) == "body") body["details"] = details;
    return body;
}

// The flags travel as JSON text inside the payload item, not as a nested object, so they are
// serialized here. The target name marks the item as data and not as a text to print.
Json flags(Json object) {
    return Json{{"target", "__table_order_data__"}, {"text", json::serialize(object)}};
}

struct Printing {
    explicit Printing(ClaimedJobPrinting::Options options = {})
        : f({printer(QStringLiteral("caixa"))}, {point(QStringLiteral("cozinha"), {1})}),
          orders(f.api.client()) {
        ClaimedJobPrinting::Deps deps;
        deps.printer = [this] { return f.controller.get(); };
        // Evaluated at each call, so a case can set routingGone after the fixture is built and
        // still have the job meet a null routing.
        deps.routing = [this]() -> PrintRouting* {
            return routingGone ? nullptr : f.routing.get();
        };
        deps.orders = [this] { return &orders; };
        // The mark and the count are noted before the throw, so they hold for the offline row too.
        // As this is a coroutine, the error is kept in the task and comes out where the task is
        // awaited.
        deps.refreshTemplates = [this]() -> QCoro::Task<> {
            quietDuringJob = f.controller->printingClaimedJob();
            ++refreshes;
            if (templatesFail) throw std::runtime_error("offline");
            co_return;
        };
        printing = std::make_unique<ClaimedJobPrinting>(std::move(deps), std::move(options));
    }

    // Has to stay first: orders takes its client from f while the fixture is being built, and the
    // callbacks given to printing reach into f for as long as printing lives.
    Fixture f;
    PrintJobRepository orders;
    std::unique_ptr<ClaimedJobPrinting> printing;
    bool routingGone = false;
    bool templatesFail = false;
    // Starts false and is set only by the template refresh, so a case that finds it true knows
    // both that the refresh ran and that the controller was marked at that time.
    bool quietDuringJob = false;
    int refreshes = 0;
};

}  // namespace

class TestClaimedJobPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // queues holds the queues in the order of the sends, receipt before comanda, and printed is
    // the answer of the call. The two are separate because a job can succeed without sending
    // anything, as the table job without payload does.
    void aJobPrintsThroughTheRouting_data() {
        QTest::addColumn<Json>("job");
        QTest::addColumn<Json>("orderBody");
        QTest::addColumn<bool>("templatesFail");
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<bool>("printed");
        const Json order{{"id", 1}, {"job_type", "order"}, {"order_id", 501}};
        // The job is taken by value, so each row changes a copy and the base order stays as it is
        // for the next row.
        auto with = [](Json job, Json payload) {
            job["payload"] = std::move(payload);
            return job;
        };
        const QStringList both{"caixa", "cozinha"};
        QTest::newRow("order") << order << orderAnswer() << false << both << true;
        QTest::newRow("templates offline") << order << orderAnswer() << true << both << true;
        QTest::newRow("another type is an order")
            << Json{{"id", 1}, {"job_type", "reimpressao"}, {"order_id", 501}} << orderAnswer()
            << false << both << true;
        QTest::newRow("skip the default printer")
            << with(order, Json::array({flags({{"skip_default_printer", true}})})) << orderAnswer()
            << false << QStringList{"cozinha"} << true;
        // The flag here is the text "true" and not the boolean, so it does not count and the
        // default printer still gets its receipt.
        QTest::newRow("a text is not true")
            << with(order, Json::array({flags({{"skip_default_printer", "true"}})}))
            << orderAnswer() << false << both << true;
        // The text of the first item, a lone brace, is not valid JSON. It is passed over, and the
        // flags of the second item still apply.
        QTest::newRow("skip the points")
            << with(order, Json::array({Json{{"target", "__table_order_data__"}, {"text", "{"}},
                                        flags({{"skip_print_points", true}})}))
            << orderAnswer() << false << QStringList{"caixa"} << true;
        QTest::newRow("lines beside the order")
            << order << orderAnswer("body") << false << both << true;
        // The order itself arrives, but an order without lines fails the job instead of printing
        // an empty receipt.
        QTest::newRow("no lines anywhere")
            << order << orderAnswer("none") << false << QStringList{} << false;
        QTest::newRow("no order id") << Json{{"id", 1}, {"job_type", "order"}} << orderAnswer()
                                     << false << QStringList{} << false;
        QTest::newRow("closing without its session")
            << Json{{"id", 1}, {"job_type", "caixa_fechamento"}} << orderAnswer() << false
            << QStringList{} << false;
        // Nothing is sent and yet the answer is true: a table job that brings no payload counts as
        // done, unlike the order and the closing above, which fail for want of an id.
        QTest::newRow("table job without payload")
            << Json{{"id", 1}, {"job_type", "table_order"}} << orderAnswer() << false
            << QStringList{} << true;
        // The table data is handled first although it is the second item. Its text is not JSON, so
        // the job fails before the ready text "pronto" reaches a printer.
        QTest::newRow("table data before ready texts")
            << Json{{"id", 1},
                    {"job_type", "table_order"},
                    {"payload", Json::array({Json{{"target", "default"}, {"text", "pronto"}},
                                             Json{{"target", "__table_order_data__"},
                                                  {"text", "não é JSON"}}})}}
            << orderAnswer() << false << QStringList{} << false;
        QTest::newRow("table ready texts")
            << Json{{"id", 1},
                    {"job_type", "table_order"},
                    {"payload", Json::array({Json{{"target", "default"}, {"text", "pronto"}}})}}
            << orderAnswer() << false << QStringList{"caixa"} << true;
    }
    void aJobPrintsThroughTheRouting() {
        QFETCH(Json, job);
        QFETCH(Json, orderBody);
        QFETCH(bool, templatesFail);
        QFETCH(QStringList, queues);
        QFETCH(bool, printed);
        Printing p;
        QVERIFY(p.f.api.ready());
        p.templatesFail = templatesFail;
        p.f.api.backend().respond("GET", orderDetailsPath, ScriptedResponse::json(200, orderBody));
        // Reading the job with fromJson brings its type, ids and payload into the test as well;
        // the other cases fill the model by hand.
        const bool answer =
            awaitTask(p.printing->handleClaimedPrintJob(PrintJobModel::fromJson(job)));
        QCOMPARE(answer, printed);
        QCOMPARE(p.f.transport->queues(), queues);
        // One refresh also in the rows that fail early, such as the one without an order id, so
        // the refresh does not depend on what the job holds.
        QCOMPARE(p.refreshes, 1);
        QVERIFY(p.quietDuringJob);
        QVERIFY(!p.f.controller->printingClaimedJob());
    }

    void anOrderThatCannotBeFetchedPrintsNothing() {
        Printing p;
        QVERIFY(p.f.api.ready());
        p.f.api.backend().respond("GET", orderDetailsPath,
                                  ScriptedResponse::json(404, Json{{"errors", Json::array()}}));
        PrintJobModel job;
        job.orderId = 501;
        QVERIFY(!awaitTask(p.printing->handleClaimedPrintJob(job)));
        const QList<RecordedRequest> asked = p.f.api.backend().requestsTo(orderDetailsPath);
        // A 404 is a refusal and not an outage, so a single request is made even though the
        // default options are in use.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QStringLiteral("order_id=501"));
        QVERIFY(p.f.transport->sends.isEmpty());
    }

    // An answer of the lines alone, the form most orders come in: the order is read from its
    // own endpoint and the job prints; without that order nothing prints.
    void linesAloneTakeTheOrderFromItsEndpoint_data() {
        QTest::addColumn<int>("orderStatus");
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<bool>("printed");
        QTest::newRow("order read") << 200 << QStringList{"caixa", "cozinha"} << true;
        QTest::newRow("order missing") << 404 << QStringList{} << false;
    }
    void linesAloneTakeTheOrderFromItsEndpoint() {
        QFETCH(int, orderStatus);
        QFETCH(QStringList, queues);
        QFETCH(bool, printed);
        Printing p;
        QVERIFY(p.f.api.ready());
        p.f.api.backend().respond("GET", orderDetailsPath,
                                  ScriptedResponse::json(200, Json::array({orderLine(1, "Coxinha"),
                                                                           orderLine(2, "Suco")})));
        // The order comes bare here, not wrapped in an "order" key, which is why that key is taken
        // out of orderAnswer.
        p.f.api.backend().respond(
            "GET", QStringLiteral("/api/v1/vendor/order"),
            ScriptedResponse::json(orderStatus, orderStatus == 200
                                                    ? orderAnswer("none")["order"]
                                                    : Json{{"errors", Json::array()}}));
        PrintJobModel job;
        job.id = 1;
        job.jobType = QStringLiteral("reimpressao");
        job.orderId = 501;
        QCOMPARE(awaitTask(p.printing->handleClaimedPrintJob(job)), printed);
        QCOMPARE(p.f.transport->queues(), queues);
        const QList<RecordedRequest> asked =
            p.f.api.backend().requestsTo(QStringLiteral("/api/v1/vendor/order"));
        // Holds in the 404 row too: a refused order is not asked for a second time.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QStringLiteral("order_id=501"));
    }

    // The back end out for a moment when the job's order is read: the order is asked again after
    // a pause, and the job prints once it comes; out for good, the job fails after the last try.
    // A refusal is never asked again (above).
    void anOrderTheBackEndDidNotGiveIsAskedAgain_data() {
        QTest::addColumn<QString>("outAt");
        QTest::addColumn<int>("outages");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("asked");
        const QString details = QStringLiteral("/api/v1/vendor/order-details");
        const QString order = QStringLiteral("/api/v1/vendor/order");
        // The first try plus the two waits of the options make three tries. With one outage the
        // second request gets the answer, so asked is 2; nine outages outlast the tries, so asked
        // stops at 3.
        QTest::newRow("details out once") << details << 1 << true << 2;
        QTest::newRow("details out at every try") << details << 9 << false << 3;
        QTest::newRow("order out once") << order << 1 << true << 2;
    }
    void anOrderTheBackEndDidNotGiveIsAskedAgain() {
        QFETCH(QString, outAt);
        QFETCH(int, outages);
        QFETCH(bool, printed);
        QFETCH(int, asked);
        // Two waits allow two retries, and 10 ms each keeps the case short.
        Printing p(ClaimedJobPrinting::Options{.orderRetryWaitsMs = {10, 10}});
        QVERIFY(p.f.api.ready());
        // The order endpoint is needed only when the details answer holds nothing but lines, so
        // that form is scripted when the outage is to be met there. In the other rows the order
        // comes along with its lines.
        const bool linesAlone = outAt == QLatin1String("/api/v1/vendor/order");
        const ScriptedResponse given =
            linesAlone ? ScriptedResponse::json(
                             200, Json::array({orderLine(1, "Coxinha"), orderLine(2, "Suco")}))
                       : ScriptedResponse::json(200, orderAnswer());
        // Both endpoints get a good answer first, and the sequence set further down then takes the
        // place of the one at outAt. The endpoint that is not out therefore answers at the first
        // try.
        p.f.api.backend().respond("GET", orderDetailsPath, given);
        p.f.api.backend().respond("GET", QStringLiteral("/api/v1/vendor/order"),
                                  ScriptedResponse::json(200, orderAnswer("none")["order"]));
        // As many 503 answers as there are outages, then one good answer. With nine outages the
        // good one lies past the third try and is not reached.
        QList<ScriptedResponse> answers;
        for (int i = 0; i < outages; ++i)
            answers.append(ScriptedResponse::json(503, Json{{"message", "Serviço indisponível"}}));
        answers.append(linesAlone ? ScriptedResponse::json(200, orderAnswer("none")["order"])
                                  : given);
        p.f.api.backend().respondSequence("GET", outAt, answers);
        PrintJobModel job;
        job.id = 1;
        job.jobType = QStringLiteral("order");
        job.orderId = 501;
        QCOMPARE(awaitTask(p.printing->handleClaimedPrintJob(job)), printed);
        const QStringList queues = printed ? QStringList{"caixa", "cozinha"} : QStringList{};
        QCOMPARE(p.f.transport->queues(), queues);
        QCOMPARE(p.f.api.backend().requestsTo(outAt).size(), asked);
        QVERIFY(!p.f.controller->printingClaimedJob());
    }

    // An error of the routing reaches the queue, which reports it; the printer is quiet no more.
    void aRoutingErrorPassesOnAndClearsTheFlag() {
        Printing p;
        QVERIFY(p.f.api.ready());
        // A closing job with a session id gets past the check that fails the row without one and
        // goes on to need the routing, which the callback now gives as null.
        p.routingGone = true;
        PrintJobModel job;
        job.jobType = PrintJobModel::caixaFechamentoType;
        job.caixaSessionId = 4;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 awaitTask(p.printing->handleClaimedPrintJob(job)));
        // The refresh had already run with the controller marked when the error came, so the next
        // line checks a mark that was set and then cleared.
        QVERIFY(p.quietDuringJob);
        QVERIFY(!p.f.controller->printingClaimedJob());
    }
};

}  // namespace ClaimedJobPrintingTest

// No widgets are made here, so a QCoreApplication without a display is enough for the event loop.
QTEST_GUILESS_MAIN(ClaimedJobPrintingTest::TestClaimedJobPrinting)
#include "tst_claimed_job_printing.moc"
