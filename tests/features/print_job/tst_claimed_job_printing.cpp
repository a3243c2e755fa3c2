#include <QtTest>

#include <stdexcept>

#include "api/auth_token_store.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/domain/services/order_service.h"
#include "features/print_job/controllers/claimed_job_printing.h"
#include "features/print_job/print_routing_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ClaimedJobPrintingTest {

using namespace PrintRoutingFixture;

namespace {

const QString orderDetailsPath = QStringLiteral("/api/v1/vendor/order-details");

Json orderLine(int food, const char* name) {
    return Json{
        {"food_id", food}, {"price", 10}, {"quantity", 1}, {"food_details", {{"name", name}}}};
}

// A take-away order: its receipt goes to the user's printer, the coxinha's comanda to the
// kitchen.
Json orderAnswer(const char* detailsAt = "order") {
    Json order{{"id", 501}, {"order_type", "take_away"}, {"order_amount", 20}};
    const Json details = Json::array({orderLine(1, "Coxinha"), orderLine(2, "Suco")});
    Json body{{"order", order}};
    if (std::string(detailsAt) == "order") body["order"]["details"] = details;
    if (std::string(detailsAt) == "body") body["details"] = details;
    return body;
}

Json flags(Json object) {
    return Json{{"target", "__table_order_data__"}, {"text", json::serialize(object)}};
}

struct Printing {
    Printing()
        : f({printer(QStringLiteral("caixa"))}, {point(QStringLiteral("cozinha"), {1})}),
          orders(f.api.client(), AuthTokenStore(&f.api.secrets())),
          service(orders) {
        ClaimedJobPrinting::Deps deps;
        deps.printer = [this] { return f.controller.get(); };
        deps.routing = [this]() -> PrintRouting* {
            return routingGone ? nullptr : f.routing.get();
        };
        deps.orderService = [this] { return &service; };
        deps.refreshTemplates = [this]() -> QCoro::Task<> {
            quietDuringJob = f.controller->printingClaimedJob();
            ++refreshes;
            if (templatesFail) throw std::runtime_error("offline");
            co_return;
        };
        printing = std::make_unique<ClaimedJobPrinting>(std::move(deps));
    }

    Fixture f;
    OrderRepository orders;
    OrderService service;
    std::unique_ptr<ClaimedJobPrinting> printing;
    bool routingGone = false;
    bool templatesFail = false;
    bool quietDuringJob = false;
    int refreshes = 0;
};

}  // namespace

class TestClaimedJobPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aJobPrintsThroughTheRouting_data() {
        QTest::addColumn<Json>("job");
        QTest::addColumn<Json>("orderBody");
        QTest::addColumn<bool>("templatesFail");
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<bool>("printed");
        const Json order{{"id", 1}, {"job_type", "order"}, {"order_id", 501}};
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
        QTest::newRow("a text is not true")
            << with(order, Json::array({flags({{"skip_default_printer", "true"}})}))
            << orderAnswer() << false << both << true;
        QTest::newRow("skip the points")
            << with(order, Json::array({Json{{"target", "__table_order_data__"}, {"text", "{"}},
                                        flags({{"skip_print_points", true}})}))
            << orderAnswer() << false << QStringList{"caixa"} << true;
        QTest::newRow("lines beside the order")
            << order << orderAnswer("body") << false << both << true;
        QTest::newRow("no lines anywhere")
            << order << orderAnswer("none") << false << QStringList{} << false;
        QTest::newRow("no order id") << Json{{"id", 1}, {"job_type", "order"}} << orderAnswer()
                                     << false << QStringList{} << false;
        QTest::newRow("closing without its session")
            << Json{{"id", 1}, {"job_type", "caixa_fechamento"}} << orderAnswer() << false
            << QStringList{} << false;
        QTest::newRow("table job without payload")
            << Json{{"id", 1}, {"job_type", "table_order"}} << orderAnswer() << false
            << QStringList{} << true;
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
        const bool answer =
            awaitTask(p.printing->handleClaimedPrintJob(PrintJobModel::fromJson(job)));
        QCOMPARE(answer, printed);
        QCOMPARE(p.f.transport->queues(), queues);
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
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QStringLiteral("order_id=501"));
    }

    // An error of the routing reaches the queue, which reports it; the printer is quiet no more.
    void aRoutingErrorPassesOnAndClearsTheFlag() {
        Printing p;
        QVERIFY(p.f.api.ready());
        p.routingGone = true;
        PrintJobModel job;
        job.jobType = PrintJobModel::caixaFechamentoType;
        job.caixaSessionId = 4;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 awaitTask(p.printing->handleClaimedPrintJob(job)));
        QVERIFY(p.quietDuringJob);
        QVERIFY(!p.f.controller->printingClaimedJob());
    }
};

}  // namespace ClaimedJobPrintingTest

QTEST_GUILESS_MAIN(ClaimedJobPrintingTest::TestClaimedJobPrinting)
#include "tst_claimed_job_printing.moc"
