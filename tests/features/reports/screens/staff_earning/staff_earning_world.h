#pragma once

// The commission and service-fee reports opened as the program opens them, against the test's
// back end: a staff of three, a summary that answers per employee filter, the records of one
// employee, and the mark-paid command, with what each request asked kept for the cases.

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QUrlQuery>

#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/commission/commission_registration.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/employee/employee_registration.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/commission_report_screen.h"
#include "features/reports/screens/report_screen_basics.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/screens/service_fee/service_fee_report_screen.h"
#include "features/reports/widgets/staff_earning_line_cards.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/service_fee/service_fee_registration.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/splash_config_fixture.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StaffEarningWorld {

using namespace ReportScreenBasics;

// Ana is owed, Bruno was paid, Carla both; the back end's totals are its own.
inline Json summaryLines(const char* totalKey, std::optional<qint64> only) {
    const Json all = Json::array({
        {{"employee_id", 7},
         {"employee_name", "Ana Lima"},
         {"role_name", "Garçom"},
         {"total_orders", 12},
         {"total_order_value", "1840.50"},
         {"pending_amount", "184.05"},
         {"paid_amount", 0},
         {totalKey, "184.05"}},
        {{"employee_id", 8},
         {"employee_name", "Bruno"},
         {"role_name", ""},
         {"total_orders", 4},
         {"total_order_value", 390},
         {"pending_amount", 0},
         {"paid_amount", "39.00"},
         {totalKey, "39.00"}},
        {{"employee_id", 9},
         {"employee_name", "Carla Souza"},
         {"role_name", "Cumim"},
         {"total_orders", 7},
         {"total_order_value", "702.20"},
         {"pending_amount", "20.00"},
         {"paid_amount", "50.22"},
         {totalKey, "70.22"}},
    });
    Json lines = Json::array();
    for (const Json& line : all)
        if (!only || line.at("employee_id").get<qint64>() == *only) lines.push_back(line);
    return lines;
}

// A page pushed as a hub pushes one, the push not waited for.
inline QCoro::Task<> pushPage(ViewFactory page) {
    co_await Navigation::showView(ViewKind::page, std::move(page));
}

// An employee's records of the month: a pending table, a paid order, a voided table, and a
// sale of neither; each with the fields of both kinds.
inline Json monthRecords() {
    return *json::parse(R"([
        {"id":1,"employee_id":7,"table_number":4,"order_id":101,"order_total":"150.00",
         "status":"pending","created_at":"2025-03-14 21:10:00",
         "commission_type":"percentage","commission_value":"10.00","commission_amount":"15.00",
         "employee_order_total":"120.00","fee_type":"percent","fee_rate":"10.00",
         "fee_amount":"12.00"},
        {"id":2,"employee_id":7,"order_id":102,"order_total":80.5,"status":"paid",
         "created_at":"2025-03-03 12:00:00","paid_at":"2025-03-05 09:30:00",
         "commission_type":"percentage","commission_value":2.5,"commission_amount":"2.01",
         "employee_order_total":"80.50","fee_type":"percent","fee_rate":12.5,
         "fee_amount":"10.06"},
        {"id":3,"employee_id":7,"table_number":9,"order_id":103,"order_total":"60.00",
         "status":"voided","created_at":"2025-03-02 20:00:00",
         "commission_type":"fixed","commission_value":"5.00","commission_amount":"5.00",
         "employee_order_total":"60.00","fee_type":"value","fee_rate":"6.00",
         "fee_amount":"6.00"},
        {"id":4,"employee_id":7,"order_total":"20.00","status":"pending",
         "created_at":"2025-03-01 11:00:00",
         "commission_type":"fixed","commission_value":"1.00","commission_amount":"1.00",
         "employee_order_total":"20.00","fee_type":"value","fee_rate":"2.00",
         "fee_amount":"2.00"}])");
}

// Which report a case opens: its paths, total key and look.
struct Kind final {
    bool fee = false;

    const StaffEarningLook& look() const {
        return fee ? StaffEarningLook::serviceFee() : StaffEarningLook::commission();
    }
    const char* totalKey() const { return fee ? "total_fee" : "total_commission"; }
    QString summaryUri() const {
        return fee ? AppConstants::serviceFeesSummaryUri : AppConstants::commissionsSummaryUri;
    }
    QString recordsUri() const {
        return fee ? AppConstants::serviceFeesUri : AppConstants::commissionsUri;
    }
    QString markPaidUri() const {
        return fee ? AppConstants::serviceFeesMarkPaidBulkUri
                   : AppConstants::commissionsMarkPaidBulkUri;
    }
    const char* name() const { return fee ? "service_fee" : "commission"; }
};

struct World {
    explicit World(Kind kind) : kind(kind), w(ApiFixture::heldAnswerOptions()) {
        Clock::set(today());
        w.signIn(QStringLiteral("owner-token"));
        w.backend().respond("GET", AppConstants::employeeRoleListUri,
                            ScriptedResponse::json(200, Json::array()));
        w.backend().respond("GET", AppConstants::employeeListUri,
                            ScriptedResponse::json(200, *json::parse(R"([
                {"id":7,"f_name":"Ana","l_name":"Lima","role":{"name":"Garçom"}},
                {"id":8,"f_name":"Bruno","l_name":null,"role":null},
                {"id":9,"f_name":"Carla","l_name":"Souza","role":{"name":"Cumim"}}])")));
        w.backend().on("GET", kind.summaryUri(), [this](const RecordedRequest& asked) {
            const QUrlQuery query(asked.query);
            std::optional<qint64> only;
            if (query.hasQueryItem(QStringLiteral("employee_id")))
                only = query.queryItemValue(QStringLiteral("employee_id")).toLongLong();
            ScriptedResponse answer = ScriptedResponse::json(
                200,
                Json{{"totals",
                      {{"pending_amount", only ? "1.00" : "204.05"},
                       {"paid_amount", only ? "2.00" : "89.22"},
                       {this->kind.totalKey(), only ? "3.00" : "293.27"}}},
                     {"date_from", query.queryItemValue(QStringLiteral("date_from")).toStdString()},
                     {"date_to", query.queryItemValue(QStringLiteral("date_to")).toStdString()},
                     {"summary",
                      empty ? Json::array() : summaryLines(this->kind.totalKey(), only)}});
            answer.hold = holdSummaries;
            return answer;
        });
        w.backend().on("GET", kind.recordsUri(), [this](const RecordedRequest&) {
            return ScriptedResponse::json(200, records);
        });
        w.backend().respond("POST", kind.markPaidUri(),
                            ScriptedResponse::json(201, Json{{"message", "ok"}}));
        ProgramAssets::installTexts();
        // Amounts as the configured money writes them: "R$" before, two decimals.
        Get::putNew<SplashController>(nullptr).setConfigModel(
            moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
        Get::alias<ServerConfig, SplashController>();
        registerAuth();
        registerEmployee();
        registerCommission();
        registerServiceFee();
        registerReports();
    }

    StaffEarningReport& report() {
        return kind.fee ? static_cast<StaffEarningReport&>(Get::find<ServiceFeeController>())
                        : Get::find<CommissionController>();
    }

    // The report pushed as the tax hub pushes it; null when it did not come or load.
    StaffEarningReportScreen* open(HostedNavigator& nav) {
        registerReportsRoutes();
        if (kind.fee)
            runDetached(pushPage([] { return newServiceFeeReport(); }),
                        QStringLiteral("relatório de 10%"));
        else
            Navigation::toNamed(RouteHelper::commissionReport);
        EventLoop::waitUntil([&nav] { return nav.top<StaffEarningReportScreen>() != nullptr; },
                             60'000);
        StaffEarningReportScreen* screen = nav.top<StaffEarningReportScreen>();
        if (screen && !holdSummaries)
            EventLoop::waitUntil(
                [screen] {
                    return screen->employeeFilter() &&
                           screen->body() != StaffEarningReportScreen::Body::loading;
                },
                60'000);
        return screen;
    }

    // The pages closed (a page pushed waits, detached, for its closing) and the requests ended.
    bool settle(HostedNavigator& nav) {
        nav.navigator().offAllNamed(RouteHelper::initial);
        return w.settle();
    }

    QList<RecordedRequest> recordRequests() { return w.backend().requestsTo(kind.recordsUri()); }
    QList<RecordedRequest> summaries() { return w.backend().requestsTo(kind.summaryUri()); }
    QString lastSummaryQuery() {
        const QList<RecordedRequest> asked = summaries();
        return asked.isEmpty() ? QString() : asked.last().query;
    }

    Kind kind;
    // Read by the summary's handler while the case runs.
    bool empty = false;
    bool holdSummaries = false;
    Json records = monthRecords();
    WiringFixture w;
};

// A report opened in a shown window of that size, `before` run on the world first; the screen
// is null when the back end, the window or the report did not come.
struct OpenedReport {
    OpenedReport(Kind kind, QSize size, const std::function<void(World&)>& before = {})
        : world(kind), nav(size) {
        if (before) before(world);
        if (world.w.ready() && nav.exposed()) screen = world.open(nav);
    }

    bool settle() { return world.settle(nav); }

    World world;
    HostedNavigator nav;
    StaffEarningReportScreen* screen = nullptr;
};

// The card of the employee in the report's list, -1 when it is not shown.
inline int lineOf(const StaffEarningReportScreen& screen, qint64 employeeId) {
    for (int row = 0; row < screen.lines().rowCount(); ++row)
        if (screen.lines().face(row).line.employeeId == employeeId) return row;
    return -1;
}

}  // namespace StaffEarningWorld
