/*
 * Runs a real ReportController, with its service and repository, against a scripted back end and
 * checks what it asks for and what it shows. A test scripts the answers for a path, asks for pages
 * and compares the controller's state with the recorded requests. The fixture pins the clock
 * before the controller works out its period, so the dates in the queries are known in advance.
 * Some answers are held back, which lets a test act while a page is still on its way. The last
 * test goes without the controller and reads and writes the report records directly.
 */
#include <QtTest>

#include "features/reports/controllers/report_controller.h"
#include "features/reports/domain/repositories/report_repository.h"
#include "features/reports/domain/services/report_service.h"
#include "features/reports/helpers/campaign_food_report_texts.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ReportControllerTest {

namespace {

const QString campaignPath = AppConstants::campaignOrderReportUri;
const QString foodPath = AppConstants::foodWiseReportUri;

// A campaign page of `count` orders numbered from `first`, of a period of `total`.
Json campaignPage(int first, int count, int total) {
    Json orders = Json::array();
    for (int i = 0; i < count; ++i)
        orders.push_back(Json{{"order_id", first + i},
                              {"order_amount", 10.5 * (first + i)},
                              {"payment_status", "paid"}});
    // The offset stays "1" on later pages too, so a test that ends at campaignOffset 3 shows that
    // the controller counts its pages itself and does not copy the answer's offset.
    return Json{{"total_size", total}, {"limit", 10}, {"offset", "1"}, {"orders", orders}};
}

// A food page of `count` foods from `first`, its labels "<first>".."<first+count-1>" earning
// 100 times their number.
Json foodPage(int first, int count, int total, double average, const char* averageType) {
    Json labels = Json::array();
    Json earnings = Json::array();
    Json foods = Json::array();
    for (int i = first; i < first + count; ++i) {
        labels.push_back(std::to_string(i));
        earnings.push_back(100 * i);
        foods.push_back(Json{{"name", "Prato " + std::to_string(i)}, {"total_order_count", i}});
    }
    // The offset is the page number as a string: first 1 gives 1 / 10 + 1 = "1", first 11 gives 11
    // / 10 + 1 = "2". It has to be a string, as an integer there makes the page unreadable.
    Json page{{"total_size", total},
              {"limit", 10},
              {"offset", std::to_string(first / 10 + 1)},
              {"label", labels},
              {"earning", earnings}};
    page["earning_avg"] = average;
    page["avg_type"] = averageType;
    page["foods"] = foods;
    return page;
}

// The chain from HTTP client to controller for one test. Members are built in the order they are
// declared, so api has to stay ahead of the repository that takes its client, and the controller
// has to stay last; destruction runs the other way round.
struct Fixture {
    explicit Fixture(ApiClientOptions options = ApiFixture::fastOptions())
        : api(options), repository(api.client()), service(repository), controller(service) {
        // The clock has to be pinned before initSetDate() reads it. With this moment the period is
        // 2026-02-16 to 2026-03-18, the dates the query tests expect.
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(0, 30)));
        controller.initSetDate();
    }
    ~Fixture() { Clock::reset(); }

    void campaign(const QString& offset) {
        // Asks with the controller's current period and returns once the task has ended, so a test
        // can check the state on its next line. An offset of "1" starts the list over.
        awaitTask(
            ended(controller.getCampaignReportList(controller.from(), offset, controller.to())));
    }
    void food(const QString& offset) {
        awaitTask(ended(controller.getFoodReportList(controller.from(), offset, controller.to())));
    }
    QStringList queries(const QString& path) {
        QStringList out;
        // The order is that of the requests, so with one page asked for after another index 1 is
        // the query of page 2.
        for (const RecordedRequest& r : api.backend().requestsTo(path)) out << r.query;
        return out;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    ReportRepository repository;
    ReportService service;
    ReportController controller;
};

}  // namespace

class TestReportController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and data row, also when a failed check has left the function
    // early, so a pinned clock does not reach the next test.
    void cleanup() { Clock::reset(); }

    // 30 days of 86,400 s back from now, to today.
    void thePeriodIsTheLastThirtyDays_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // 18 days back from 18 March is 28 February, and 12 more make 16 February.
        QTest::newRow("mid-March") << QDateTime(QDate(2026, 3, 18), QTime(0, 30)) << "2026-02-16"
                                   << "2026-03-18";
        // February 2024 has 29 days, so 30 days back from 1 March is 31 January; in a common year
        // it would be 30 January.
        QTest::newRow("leap year") << QDateTime(QDate(2024, 3, 1), QTime(10, 0)) << "2024-01-31"
                                   << "2024-03-01";
        // 5 days back from 5 January is 31 December, and 25 more make 6 December of the year
        // before.
        QTest::newRow("new year") << QDateTime(QDate(2027, 1, 5), QTime(23, 59, 59)) << "2026-12-06"
                                  << "2027-01-05";
    }
    void thePeriodIsTheLastThirtyDays() {
        QFETCH(QDateTime, now);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f;
        // The fixture has already set a period from its own clock; moving the clock and calling
        // initSetDate() again has to replace both dates.
        Clock::set(now);
        f.controller.initSetDate();
        QCOMPARE(f.controller.from(), from);
        QCOMPARE(f.controller.to(), to);
    }

    // Both reports ask for their page in the same form; what comes from outside is encoded.
    void theQueriesOfBothReports() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", campaignPath,
                                ScriptedResponse::json(200, campaignPage(1, 3, 3)));
        f.api.backend().respond("GET", foodPath,
                                ScriptedResponse::json(200, foodPage(1, 3, 3, 7.5, "Média")));
        f.campaign(QStringLiteral("1"));
        f.food(QStringLiteral("1"));
        // Comparing the whole list also checks that a single request went out.
        QCOMPARE(f.queries(campaignPath),
                 QStringList{"limit=10&offset=1&filter=custom&from=2026-02-16&to=2026-03-18"});
        QCOMPARE(f.queries(foodPath),
                 QStringList{"limit=10&offset=1&filter=custom&from=2026-02-16&to=2026-03-18"});
        // The parameters come in the order from, offset, to, while the query puts the offset
        // before the dates. Left as it stands, "&x=1" would add a parameter of its own and "#"
        // would cut the query off; encoded, they stay inside their values as %26x%3D1 and 2%23.
        QCOMPARE(ReportRepository::pageUri(foodPath, QStringLiteral("2026-01-01&x=1"),
                                           QStringLiteral("2#"), QStringLiteral("a b")),
                 foodPath + "?limit=10&offset=2%23&filter=custom&from=2026-01-01%26x%3D1&to=a%20b");
        QVERIFY(f.api.settle());
    }

    // 25 orders: pages 1, 2 and 3 as the end is reached, then none; 10 orders: page 1 only;
    // none: an empty list, not the loading state.
    void campaignPagesFollowTheTotal() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The answers are used up in order, one for each request. A request too many would take
        // the answer meant for the next step, so both the counts and the lists below would be off.
        f.api.backend().respondSequence("GET", campaignPath,
                                        {ScriptedResponse::json(200, campaignPage(1, 10, 25)),
                                         ScriptedResponse::json(200, campaignPage(11, 10, 25)),
                                         ScriptedResponse::json(200, campaignPage(21, 5, 25)),
                                         ScriptedResponse::json(200, campaignPage(1, 10, 10)),
                                         ScriptedResponse::json(200, campaignPage(1, 0, 0))});
        f.campaign(QStringLiteral("1"));
        QCOMPARE(f.controller.campaignOrders()->size(), 10);
        QCOMPARE(f.controller.campaignPageSize(), std::optional<qint64>(25));
        // Three calls for two remaining pages: the first two bring orders 11 to 20 and 21 to 25,
        // and the third finds 25 of 25 loaded and sends nothing.
        for (int i = 0; i < 3; ++i) {
            f.controller.loadNextCampaignPage();
            QVERIFY(f.api.settle());
        }
        QCOMPARE(f.controller.campaignOrders()->size(), 25);
        QCOMPARE(f.controller.campaignOrders()->last().orderId, std::optional<qint64>(25));
        QCOMPARE(f.controller.campaignOffset(), 3);
        QCOMPARE(f.controller.campaignOffsetList(), (QStringList{"1", "2", "3"}));
        QVERIFY(!f.controller.campaignPaginate());
        // Page 1 from campaign() and pages 2 and 3 from the loop; a fourth entry would mean that
        // the third call had asked beyond the end.
        const QStringList asked = f.queries(campaignPath);
        QCOMPARE(asked.size(), 3);
        QVERIFY(asked[1].startsWith("limit=10&offset=2&"));
        QVERIFY(asked[2].startsWith("limit=10&offset=3&"));

        // Page 1 is sent again although "1" is already in the list of offsets asked for. It starts
        // the list over, so the 25 orders give way to 10 and are not added to.
        f.campaign(QStringLiteral("1"));
        QCOMPARE(f.controller.campaignOrders()->size(), 10);
        f.controller.loadNextCampaignPage();
        QVERIFY(f.api.settle());
        // Three requests from the first run and one for the new page 1. A total of 10 fits on one
        // page, so loadNextCampaignPage() adds none.
        QCOMPARE(f.api.backend().requestCount(campaignPath), 4);

        f.campaign(QStringLiteral("1"));
        // An optional without a value stands for loading and an empty list for a period without
        // orders, so the two have to be checked apart.
        QVERIFY(f.controller.campaignOrders().has_value());
        QVERIFY(f.controller.campaignOrders()->isEmpty());
        QCOMPARE(f.controller.campaignPageSize(), std::optional<qint64>(0));
        QVERIFY(f.api.settle());
    }

    // Reaching the end twice while a page loads asks for it once; asking for a page already
    // asked for takes the bottom loader down and sends nothing.
    void aPageIsAskedForOnce() {
        Fixture f(ApiFixture::heldAnswerOptions());
        QVERIFY(f.api.ready());
        f.api.backend().respond("GET", campaignPath,
                                ScriptedResponse::json(200, campaignPage(1, 10, 30)));
        f.campaign(QStringLiteral("1"));
        ScriptedResponse held = ScriptedResponse::json(200, campaignPage(11, 10, 30));
        // The back end keeps this answer until releaseHeld(), so page 2 is still loading when the
        // second call comes.
        held.hold = true;
        f.api.backend().respond("GET", campaignPath, held);
        f.controller.loadNextCampaignPage();
        f.controller.loadNextCampaignPage();
        // The request leaves through the event loop, so the test waits until the back end has it
        // before it looks at the loading state or releases the answer.
        QVERIFY(EventLoop::waitUntil([&f] { return f.api.backend().heldCount() == 1; }));
        QVERIFY(f.controller.campaignPaginate());
        // The offset moves to 2 when the page is asked for, before its answer arrives, and the
        // second call has not pushed it on to 3.
        QCOMPARE(f.controller.campaignOffset(), 2);
        f.api.backend().releaseHeld();
        QVERIFY(f.api.settle());
        // One request for page 1 and one for page 2. Had the second call gone through, there would
        // be a third, and more than 20 orders.
        QCOMPARE(f.api.backend().requestCount(campaignPath), 2);
        QCOMPARE(f.controller.campaignOrders()->size(), 20);

        // The loader is put up by hand because the request for page 2 is turned away; without an
        // answer to take it down, the refusal itself has to do so, or it would stay on screen.
        f.controller.showCampaignBottomLoader();
        f.campaign(QStringLiteral("2"));
        QVERIFY(!f.controller.campaignPaginate());
        QCOMPARE(f.api.backend().requestCount(campaignPath), 2);
        QVERIFY(f.api.settle());
    }

    // The curve of every page loaded, one after the other; the average is the last page's.
    void theChartSeriesAcrossTwoPages() {
        Fixture f;
        QVERIFY(f.api.ready());
        Json second = foodPage(11, 4, 14, 0, "Semanal");
        // Page 1 has set the average to 312.25, so leaving the key out here shows whether the old
        // value is kept or replaced.
        second.erase("earning_avg");
        f.api.backend().respondSequence(
            "GET", foodPath,
            {ScriptedResponse::json(200, foodPage(1, 10, 14, 312.25, "Média diária")),
             ScriptedResponse::json(200, second)});
        f.food(QStringLiteral("1"));
        QCOMPARE(f.controller.foodLabels().size(), 10);
        QCOMPARE(f.controller.earningAvg(), std::optional<double>(312.25));
        QCOMPARE(f.controller.avgType(), std::optional<QString>("Média diária"));
        f.controller.loadNextFoodPage();
        QVERIFY(f.api.settle());
        QStringList labels;
        QList<double> earnings;
        // The expected curve runs over the page break: labels "1" to "14" and earnings 100 to
        // 1400, without a gap or a repeat between 10 and 11.
        for (int i = 1; i <= 14; ++i) {
            labels << QString::number(i);
            earnings << 100.0 * i;
        }
        QCOMPARE(f.controller.foodLabels(), labels);
        QCOMPARE(f.controller.foodEarnings(), earnings);
        QCOMPARE(f.controller.foods()->size(), 14);
        QCOMPARE(f.controller.foods()->at(13).name, std::optional<QString>("Prato 14"));
        // A page without an average counts it as 0.
        QCOMPARE(f.controller.earningAvg(), std::optional<double>(0));
        QCOMPARE(f.controller.avgType(), std::optional<QString>("Semanal"));
        const QList<SalesData> series = CampaignFoodReportTexts::foodChartSeries(
            f.controller.foodLabels(), f.controller.foodEarnings());
        QCOMPARE(series.size(), 14);
        // Index 10 is the first point of page 2, where a label paired with the wrong earning would
        // show: label "11" earns 100 * 11 = 1100.
        QCOMPARE(series[10], (SalesData{"11", 1100}));
        // Page 1 again starts the curve over.
        f.api.backend().respond("GET", foodPath,
                                ScriptedResponse::json(200, foodPage(1, 2, 2, 5, "Média")));
        f.food(QStringLiteral("1"));
        QCOMPARE(f.controller.foodLabels(), (QStringList{"1", "2"}));
        QCOMPARE(f.controller.foodEarnings(), (QList<double>{100, 200}));
        QVERIFY(f.api.settle());
    }

    // A failed first page leaves the report loading; a failed later page leaves its bottom
    // loader and asks for nothing more; a page that does not read, or lacks what the report
    // shows, changes nothing.
    void failedAndUnusablePages() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Two kinds of unusable 200: this one fails to be read because its offset is a number,
        // while the next reads but has no foods to show.
        Json integerOffset = foodPage(1, 10, 30, 1, "Média");
        integerOffset["offset"] = 1;
        Json withoutFoods = foodPage(1, 10, 30, 1, "Média");
        withoutFoods.erase("foods");
        // Five answers for five requests: a failure, the two unusable pages, a good page 1 of 30
        // foods, and a failure for page 2.
        f.api.backend().respondSequence(
            "GET", foodPath,
            {ScriptedResponse::json(500, Json{{"errors", Json::array()}}),
             ScriptedResponse::json(200, integerOffset), ScriptedResponse::json(200, withoutFoods),
             ScriptedResponse::json(200, foodPage(1, 10, 30, 1, "Média")),
             ScriptedResponse::json(500, Json::object())});
        f.food(QStringLiteral("1"));
        QVERIFY(!f.controller.foods().has_value());
        // Page 1 can be asked for again after it failed; the request goes out and takes the next
        // scripted answer.
        f.food(QStringLiteral("1"));
        QVERIFY(!f.controller.foods().has_value());
        f.food(QStringLiteral("1"));
        QVERIFY(!f.controller.foods().has_value());
        f.food(QStringLiteral("1"));
        QCOMPARE(f.controller.foods()->size(), 10);
        f.controller.loadNextFoodPage();
        QVERIFY(f.api.settle());
        // The total of 30 means there is more to load, but the failed page 2 leaves the paginating
        // flag up and the 10 foods as they were.
        QVERIFY(f.controller.foodPaginate());
        QCOMPARE(f.controller.foods()->size(), 10);
        // With the loader still up this call sends nothing: 4 requests for page 1 and 1 for page 2
        // make the 5 counted below, and the offset stays at 2.
        f.controller.loadNextFoodPage();
        QVERIFY(f.api.settle());
        QCOMPARE(f.api.backend().requestCount(foodPath), 5);
        QCOMPARE(f.controller.foodOffset(), 2);
    }

    // A new period clears the pages and asks for its page 1; an answer of the former period
    // that comes later is not shown under the new one.
    void aNewPeriodStartsOver() {
        Fixture f(ApiFixture::heldAnswerOptions());
        QVERIFY(f.api.ready());
        ScriptedResponse old = ScriptedResponse::json(200, foodPage(1, 10, 10, 1, "Antiga"));
        old.hold = true;
        f.api.backend().respond("GET", foodPath, old);
        // Started but not awaited, since its answer is held: the task of the former period stays
        // open while the period changes.
        StartedTask<void> first(
            f.controller.getFoodReportList(f.controller.from(), "1", f.controller.to()));
        QVERIFY(EventLoop::waitUntil([&f] { return f.api.backend().heldCount() == 1; }));
        // The first request has already been matched to the held answer, so this one serves only
        // the request that the new period makes.
        f.api.backend().respond("GET", foodPath,
                                ScriptedResponse::json(200, foodPage(1, 3, 3, 2, "Nova")));
        // Sets both dates and sends the request for page 1 itself; the test makes no call of its
        // own for the new list.
        f.controller.setFoodDateRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
        QCOMPARE(f.controller.from(), QString("2026-01-01"));
        QCOMPARE(f.controller.to(), QString("2026-01-31"));
        QVERIFY(!f.controller.foods().has_value());
        QVERIFY(EventLoop::waitUntil([&f] { return f.controller.foods().has_value(); }));
        QCOMPARE(f.controller.foods()->size(), 3);
        // The old answer is let go only after the new one is shown. If it were taken, the list
        // would grow or change from its 3 foods and the type would read "Antiga".
        f.api.backend().releaseHeld();
        // The outdated task still has to run to its end, even though its answer is dropped.
        QVERIFY(first.wait());
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller.foods()->size(), 3);
        QCOMPARE(f.controller.avgType(), std::optional<QString>("Nova"));
        QVERIFY(f.queries(foodPath).last().endsWith("&from=2026-01-01&to=2026-01-31"));
    }

    // The records write back what they read, in their keys' order and only what the back end
    // sent of the optional parts.
    void theRecordsWriteThemselvesBack() {
        const Json page = Json::parse(R"({"total_size":1,"limit":10,"offset":"1",
            "other_data":{"total_canceled_count":2},"orders":[{"order_id":7,"tax":1.5,
            "payment_status":"unpaid"}]})");
        const OrderReportModel campaign = OrderReportModel::fromJson(page);
        QCOMPARE(campaign.otherData->totalCanceledCount, std::optional<qint64>(2));
        QCOMPARE(campaign.orders->first().tax, std::optional<double>(1.5));
        const Json back = campaign.toJson();
        QCOMPARE(back["orders"][0]["payment_status"], Json("unpaid"));
        // A part that was absent is left out when writing, and not written as null or an empty
        // list.
        QVERIFY(!OrderReportModel::fromJson(Json{{"total_size", 0}}).toJson().contains("orders"));
        // The offset is read strictly as a string: the number 1 throws and is not converted. This
        // is the failure behind the integer offset in failedAndUnusablePages().
        QVERIFY_THROWS_EXCEPTION(JsonReadError, OrderReportModel::fromJson(Json{{"offset", 1}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, FoodReportModel::fromJson(Json{{"foods", {}}}));
        const FoodReportModel food = FoodReportModel::fromJson(foodPage(1, 1, 1, 3, "Média"));
        const Json foodBack = food.toJson();
        // The page carries an avg_type, but the written record leaves it out, while the average
        // itself is written.
        QVERIFY(!foodBack.contains("avg_type"));
        QCOMPARE(foodBack["earning_avg"], Json(3.0));
        QCOMPARE(foodBack["foods"][0]["name"], Json("Prato 1"));
    }
};

}  // namespace ReportControllerTest

// Runs with a QCoreApplication, so no display is needed. The moc output has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ReportControllerTest::TestReportController)
#include "tst_report_controller.moc"
