#pragma once

// The fee reports' hub and the reports it opens, as the program opens them, against the test's
// back end: both kinds' summaries (Ana in both, Carla in the commissions only, Bruno and Davi in
// the service fees only), an employee's records of both kinds, and the neighbourhood report with
// an unmatched row sent first; each answer can be made to fail, come empty or be held.

#include <QtTest>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>

#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/commission/commission_registration.h"
#include "features/employee/employee_registration.h"
#include "features/neighborhood_report/neighborhood_report_registration.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/report_screen_basics.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/screens/tax_report_hub/tax_report_hub_screen.h"
#include "features/reports/widgets/report_hub_card.h"
#include "features/service_fee/service_fee_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/splash_config_fixture.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FeeReportsWorld {

using namespace ReportScreenBasics;

inline Json line(qint64 id, const char* name, const char* role, const char* pending,
                 const char* paid, const char* totalKey) {
    return Json{{"employee_id", id},
                {"employee_name", name},
                {"role_name", role},
                {"total_orders", 3},
                {"total_order_value", "300.00"},
                {"pending_amount", pending},
                {"paid_amount", paid},
                {totalKey, "999.99"}};
}

// Ana's grand total is the largest, then Bruno's, Carla's and Davi's.
inline Json commissionLines() {
    return Json::array({line(7, "Ana Maria Lima", "Garçom", "120.00", "30.00", "total_commission"),
                        line(9, "Carla Souza", "Cumim", "0", "25.50", "total_commission")});
}

inline Json feeLines() {
    return Json::array({line(8, "Bruno", "", "40.00", "20.00", "total_fee"),
                        line(7, "Ana L.", "Caixa", "10.00", "5.00", "total_fee"),
                        line(10, "Davi", "Garçom", "3.00", "0", "total_fee")});
}

// Ana's records of the month: commissions pending, paid and voided; fees pending, paid and voided.
inline Json commissionRecords() {
    return *json::parse(R"([
        {"id":1,"employee_id":7,"table_number":4,"order_id":101,"order_total":"150.00",
         "status":"pending","created_at":"2025-03-14 21:10:00","commission_type":"percentage",
         "commission_value":"10.00","commission_amount":"15.00"},
        {"id":2,"employee_id":7,"order_id":102,"order_total":80.5,"status":"paid",
         "created_at":"2025-03-03 12:00:00","paid_at":"2025-03-05 09:30:00",
         "commission_type":"percentage","commission_value":2.5,"commission_amount":"2.01"},
        {"id":3,"employee_id":7,"table_number":9,"order_id":103,"order_total":"60.00",
         "status":"voided","created_at":"2025-03-02 20:00:00","commission_type":"fixed",
         "commission_value":"5.00","commission_amount":"5.00"}])");
}

inline Json feeRecords() {
    return *json::parse(R"([
        {"id":11,"employee_id":7,"table_number":4,"order_id":101,"order_total":"150.00",
         "employee_order_total":"120.00","status":"pending","created_at":"2025-03-14 21:10:00",
         "fee_type":"percent","fee_rate":"10.00","fee_amount":"12.00"},
        {"id":12,"employee_id":7,"table_number":6,"order_total":"200.00",
         "employee_order_total":"100.00","status":"paid","created_at":"2025-03-04 20:00:00",
         "paid_at":"2025-03-06 10:00:00","fee_type":"percent","fee_rate":12.5,
         "fee_amount":"12.50"},
        {"id":13,"employee_id":7,"order_id":105,"order_total":"90.00",
         "employee_order_total":"90.00","status":"voided","created_at":"2025-03-01 19:00:00",
         "fee_type":"value","fee_rate":"9.00","fee_amount":"9.00"}])");
}

// An unmatched row sent first, before Centro (the top) and Aldeota.
inline Json neighborhoodAnswer() {
    return *json::parse(R"({
        "totals":{"total_orders":16,"total_order_value":"1234.50","total_delivery_fee":"88.00"},
        "summary":[
          {"neighborhood":null,"total_orders":2,"total_order_value":"80.00",
           "total_delivery_fee":16},
          {"neighborhood":"Centro","total_orders":9,"total_order_value":612.3,
           "total_delivery_fee":"45.00"},
          {"neighborhood":"Aldeota","total_orders":5,"total_order_value":"542.20",
           "total_delivery_fee":27}],
        "top_neighborhood":"Centro","date_from":"2025-03-01","date_to":"2025-03-15"})");
}

// One kind's answer as a case wants it.
struct Answer final {
    bool fails = false;
    bool empty = false;
    bool held = false;
};

struct World {
    World() : w(ApiFixture::heldAnswerOptions()) {
        Clock::set(today());
        w.signIn(QStringLiteral("owner-token"));
        w.backend().respond("GET", AppConstants::employeeRoleListUri,
                            ScriptedResponse::json(200, Json::array()));
        w.backend().respond("GET", AppConstants::employeeListUri,
                            ScriptedResponse::json(200, *json::parse(R"([
                {"id":7,"f_name":"Ana Maria","l_name":"Lima","role":{"name":"Garçom"}},
                {"id":8,"f_name":"Bruno","l_name":null,"role":null}])")));
        serve(AppConstants::commissionsSummaryUri, &commissionSummary, [] {
            return Json{{"totals", {{"pending_amount", "120"}}}, {"summary", commissionLines()}};
        });
        serve(AppConstants::serviceFeesSummaryUri, &feeSummary, [] {
            return Json{{"totals", {{"pending_amount", "53"}}}, {"summary", feeLines()}};
        });
        serve(AppConstants::commissionsUri, &commissionList, [] { return commissionRecords(); });
        serve(AppConstants::serviceFeesUri, &feeList, [] { return feeRecords(); });
        serve(AppConstants::neighborhoodReportUri, &neighborhoods,
              [] { return neighborhoodAnswer(); });
        ProgramAssets::installTexts();
        // Amounts as the configured money writes them: "R$" before, two decimals.
        Get::putNew<SplashController>(nullptr).setConfigModel(
            moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
        Get::alias<ServerConfig, SplashController>();
        registerAuth();
        registerEmployee();
        registerCommission();
        registerServiceFee();
        registerNeighborhoodReport();
        registerReports();
    }

    // The hub as the reports' entry "taxes" opens it; null when it did not come.
    TaxReportHubScreen* openHub(HostedNavigator& nav) {
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::taxReportHub);
        EventLoop::waitUntil([&nav] { return nav.top<TaxReportHubScreen>() != nullptr; }, 60'000);
        return nav.top<TaxReportHubScreen>();
    }

    // The report of the hub's card (0 to 3), pushed by a click on it; null when it did not come.
    template <class Screen>
    Screen* openFromHub(HostedNavigator& nav, int card) {
        TaxReportHubScreen* hub = openHub(nav);
        if (!hub) return nullptr;
        QTest::mouseClick(hub->cards().at(card), Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<Screen>() != nullptr; }, 60'000);
        return nav.top<Screen>();
    }

    // The pages closed (a page pushed waits, detached, for its closing) and the requests ended.
    bool settle(HostedNavigator& nav) {
        nav.navigator().offAllNamed(RouteHelper::initial);
        return w.settle();
    }

    QList<RecordedRequest> asked(const QString& path) { return w.backend().requestsTo(path); }
    QString lastQuery(const QString& path) {
        const QList<RecordedRequest> all = asked(path);
        return all.isEmpty() ? QString() : all.last().query;
    }

    // Read by the handlers while the case runs.
    Answer commissionSummary;
    Answer feeSummary;
    Answer commissionList;
    Answer feeList;
    Answer neighborhoods;
    WiringFixture w;

private:
    void serve(const QString& path, const Answer* answer, std::function<Json()> body) {
        w.backend().on("GET", path, [answer, body](const RecordedRequest&) {
            ScriptedResponse reply =
                answer->fails ? ScriptedResponse::json(500, Json{{"message", "erro"}})
                : answer->empty
                    ? ScriptedResponse::json(
                          200, body().is_array() ? Json::array() : Json{{"summary", Json::array()}})
                    : ScriptedResponse::json(200, body());
            reply.hold = answer->held;
            return reply;
        });
    }
};

// A report of the hub's card (0 to 3) opened in a shown window, `before` run on the world first,
// and waited for until `shown` holds; the screen is null when the back end, the window or the
// report did not come.
template <class Screen>
struct OpenedReport {
    OpenedReport(int card, std::function<bool(const Screen&)> shown,
                 const std::function<void(World&)>& before)
        : nav(QSize(720, 960)) {
        if (before) before(world);
        if (!world.w.ready() || !nav.exposed()) return;
        screen = world.openFromHub<Screen>(nav, card);
        if (screen) EventLoop::waitUntil([this, shown] { return shown(*screen); }, 60'000);
    }
    bool settle() { return world.settle(nav); }

    World world;
    HostedNavigator nav;
    Screen* screen = nullptr;
};

// The pointer over a card, as the window tells it.
inline void hover(QWidget* card) {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), card->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(card, &enter);
}

}  // namespace FeeReportsWorld
