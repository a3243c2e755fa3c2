/*
 * Connects the report screens to the application's registered controllers and services.
 * registerReportsRoutes() registers a factory per route; when a route opens, its factory gathers
 * the screen's dependencies and creates the widget. Fee reports, the overall summary and employee
 * details can also open as pages without a route, through openPage(). Callbacks handed to screens
 * may run long after the function that made them has returned, so they capture pointers to
 * registered controllers or copies of values, never references to locals.
 */
#include "features/reports/screens/reports_routes.h"

#include <memory>

#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/controllers/totals_openings.h"
#include "features/reports/helpers/staff_earning_entries.h"
#include "features/reports/screens/access_log/access_authorization_report_screen.h"
#include "features/reports/screens/campaign/campaign_report_screen.h"
#include "features/reports/screens/commission/commission_detail_screen.h"
#include "features/reports/screens/commission/commission_report_screen.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/food/food_report_screen.h"
#include "features/reports/screens/neighborhood/neighborhood_report_screen.h"
#include "features/reports/screens/order/order_report_screen.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "features/reports/screens/reports_screen.h"
#include "features/reports/screens/service_fee/service_fee_detail_screen.h"
#include "features/reports/screens/service_fee/service_fee_report_screen.h"
#include "features/reports/screens/tax_report_hub/tax_report_hub_screen.h"
#include "features/reports/screens/totals/totals_detail_screen.h"
#include "features/reports/screens/totals/totals_report_screen.h"
#include "features/reports/screens/transaction/screens/transaction_report_screen.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

namespace {

// Puts the picker sheet behind the DateRangePicker interface, so that screens receive it as a
// dependency instead of calling the sheet themselves.
class SheetDateRangePicker final : public DateRangePicker {
public:
    QCoro::Task<std::optional<QPair<QDate, QDate>>> pickRange(
        QDate start, QDate end, DateRangePickerOptions options) override {
        // The sheet's task is returned as it is. This method is no coroutine itself, so the
        // options are moved straight into the call.
        return showCustomDateRangePicker(start, end, std::move(options));
    }
};

// Given to the screens as a callback, so the signed-in user is consulted whenever a screen asks,
// not fixed when its dependencies are built.
bool restrictedReportViewer() {
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth && auth->isRestrictedReportViewer();
}

bool isSignedInEmployee(const QString& name) {
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth && auth->matchesEmployee(name);
}

PrintJobReportDeps printJobReportDeps() {
    PrintJobReportDeps deps;
    // The task is the activity's, which lives for the process: nothing of the screen is held.
    deps.loadJobs = [](QDate from, QDate to) -> QCoro::Task<QList<PrintJobReportModel>> {
        // Looked up when a load starts, not when the screen is built, so the lambda has nothing to
        // capture.
        PrintJobActivity* activity = Get::tryFind<PrintJobActivity>();
        // The outer lambda only passes a task on and is not a coroutine, so it cannot co_return an
        // empty list. A small coroutine called on the spot supplies a finished task with no jobs;
        // it captures nothing, so it does not matter that the lambda object vanishes at once.
        if (!activity) return []() -> QCoro::Task<QList<PrintJobReportModel>> { co_return {}; }();
        return activity->jobsOfPeriod(from, to);
    };
    deps.restrictedViewer = restrictedReportViewer;
    deps.isOwnName = isSignedInEmployee;
    return deps;
}

AccessAuthorizationReportDeps accessAuthorizationReportDeps() {
    AccessAuthorizationReportDeps deps;
    // The controller lives for the process: the task holds nothing of the screen.
    deps.loadAuthorizations = [](QString from,
                                 QString to) -> QCoro::Task<QList<AccessAuthorizationModel>> {
        AccessControlController* access = Get::tryFind<AccessControlController>();
        if (!access)
            return []() -> QCoro::Task<QList<AccessAuthorizationModel>> { co_return {}; }();
        // The bounds are strings here, unlike the dates of the print jobs, and are moved because
        // the lambda owns its copies.
        return access->authorizationLog(std::move(from), std::move(to));
    };
    deps.restrictedViewer = restrictedReportViewer;
    deps.isOwnName = isSignedInEmployee;
    return deps;
}

TransactionReportScreenDeps transactionReportDeps() {
    TransactionReportScreenDeps deps;
    // find gives a reference, so the report controller has to be registered before this screen
    // opens. tryFind gives a pointer that may be null, which makes the caixa controller optional.
    deps.report = &Get::find<CaixaReportController>();
    deps.caixa = Get::tryFind<CaixaController>();
    deps.restrictedViewer = restrictedReportViewer;
    // The service lives for the process: a tile that goes meanwhile only drops the answer.
    deps.loadOrder = [](qint64 orderId) -> QCoro::Task<std::optional<OrderModel>> {
        OrderServiceInterface* orders = Get::tryFind<OrderServiceInterface>();
        // With no order service the caller still gets a task to await, one that yields no order.
        if (!orders) return []() -> QCoro::Task<std::optional<OrderModel>> { co_return {}; }();
        return orders->getOrderWithId(orderId);
    };
    deps.actions = caixaScreenDeps();
    return deps;
}

// The factory is taken by value and so lives in the coroutine's frame. That matters because
// callers start this task detached and return without waiting for it.
QCoro::Task<> openPage(ViewFactory page) {
    co_await Navigation::showView(ViewKind::page, std::move(page));
}

// A fee report over its kind's controller; a tap on a line opens that kind's detail over the
// same controller, whose records the detail shows.
template <class Detail, class Controller>
StaffEarningReportDeps staffEarningReport(Controller& controller) {
    StaffEarningReportDeps deps;
    deps.controller = &controller;
    deps.employees = Get::tryFind<EmployeeController>();
    deps.picker = Get::tryFind<DateRangePicker>();
    // A pointer copy for the callbacks below, which run after this function and its reference
    // parameter are gone.
    Controller* records = &controller;
    deps.openDetail = [records](const StaffEarningSummary& line) {
        StaffEarningDetailDeps detail;
        detail.controller = records;
        // A closure instead of a ready list: the entries are built from the controller's records
        // at each call, so they reflect records loaded after the detail was opened.
        detail.entries = [records] { return staffEarningEntries(records->records()); };
        // The needed fields are copied out of line, a reference valid only during the tap, because
        // the page factory may run later.
        const StaffEarningDetailEmployee employee{line.employeeId, line.employeeName, line.roleName,
                                                  line.pendingAmount};
        // Detail is the template argument that sets the kinds apart: the commission and service
        // fee reports share all of this code and differ only in the controller and the detail
        // screen they open.
        runDetached(
            openPage([detail, employee]() -> QWidget* { return new Detail(detail, employee); }),
            QStringLiteral("detalhe do funcionário"));
    };
    return deps;
}

// The overall summary's detail of an employee, over a controller of its own for the period the
// summary showed.
void openTotalsDetail(const EmployeeTotals& line, const QDateTime& from, const QDateTime& to) {
    // Id, name and role are copied for the page factory, which must not depend on the tapped line
    // still existing.
    const qint64 employeeId = line.employeeId;
    const TotalsDetailEmployee employee{line.employeeName, line.roleName};
    // The detail's controller is requested inside the factory, so it comes into being together
    // with the page that uses it. The period is captured by value, so a later change in the
    // summary does not reach a detail that is already being opened.
    runDetached(openPage([employeeId, employee, from, to]() -> QWidget* {
                    return new TotalsDetailScreen(
                        Get::find<TotalsOpenings>().newDetail(employeeId, from, to), employee);
                }),
                QStringLiteral("detalhe do resumo geral"));
}

// Each opening of the overall summary starts on the month up to that moment.
QWidget* newTotalsReport() {
    TotalsReportDeps deps;
    // The clock is read at each opening, and the controller is a new one, so a period chosen in an
    // earlier visit does not carry over.
    deps.controller = Get::find<TotalsOpenings>().newReport(Clock::now());
    deps.picker = Get::tryFind<DateRangePicker>();
    deps.openDetail = openTotalsDetail;
    return new TotalsReportScreen(std::move(deps));
}

QWidget* newNeighborhoodReport() {
    NeighborhoodReportDeps deps;
    // Unlike the overall summary, this report uses the registered controller, so the period and
    // date basis of the last visit are still there when it opens again.
    deps.controller = &Get::find<NeighborhoodReportController>();
    deps.picker = Get::tryFind<DateRangePicker>();
    return new NeighborhoodReportScreen(deps);
}

// A hub card pushes its report as a page of its own (no route); the back arrow returns.
void openTaxReport(TaxReport report) {
    // Filled only by the switch, which has no default: a new TaxReport value needs its own case,
    // or openPage() would receive an empty factory.
    ViewFactory page;
    switch (report) {
        case TaxReport::commission:
            page = newCommissionReport;
            break;
        case TaxReport::serviceFee:
            page = newServiceFeeReport;
            break;
        case TaxReport::totals:
            page = newTotalsReport;
            break;
        case TaxReport::neighborhood:
            page = newNeighborhoodReport;
            break;
    }
    runDetached(openPage(std::move(page)), QStringLiteral("relatório de taxas"));
}

}  // namespace

// Only the detail screen is named as a template argument; the controller type is deduced from the
// registered instance. The two must belong to the same kind, since the detail takes that
// controller and its records.
QWidget* newCommissionReport() {
    return new CommissionReportScreen(
        staffEarningReport<CommissionDetailScreen>(Get::find<CommissionController>()));
}

QWidget* newServiceFeeReport() {
    return new ServiceFeeReportScreen(
        staffEarningReport<ServiceFeeDetailScreen>(Get::find<ServiceFeeController>()));
}

// To be called once at start-up, before any report is opened. The factories look up their
// dependencies when a route opens, so controllers need not be registered yet when this runs.
void registerReportsRoutes() {
    // Every screen that takes its picker through tryFind depends on this registration; until it is
    // made, they would receive a null picker.
    Get::put<DateRangePicker>(std::make_shared<SheetDateRangePicker>());
    RouteHelper::registerRoute(RouteHelper::reports,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new ReportsScreen(Get::find<ReportsHubController>());
                               });
    RouteHelper::registerRoute(RouteHelper::orderReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   OrderReportScreenDeps deps;
                                   deps.controller = &Get::find<OrderReportController>();
                                   // The function itself is passed, not its result; the order
                                   // screen calls it while being constructed to decide whether to
                                   // offer selection and export.
                                   deps.restrictedViewer = restrictedReportViewer;
                                   return new OrderReportScreen(std::move(deps));
                               });
    RouteHelper::registerRoute(RouteHelper::transactionReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new TransactionReportScreen(
                                       transactionReportDeps());
                               });
    // The same function also serves the hub's commission card, so both ways in build an identical
    // screen over the same controller.
    RouteHelper::registerRoute(
        RouteHelper::commissionReport,
        [](const RouteParams&, const QVariant&) -> QWidget* { return newCommissionReport(); });
    RouteHelper::registerRoute(RouteHelper::taxReportHub,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   // The hub receives openTaxReport as its callback, which is how
                                   // the service fee, summary and neighbourhood reports are
                                   // reached, as they have no route of their own here.
                                   return new TaxReportHubScreen(openTaxReport);
                               });
    RouteHelper::registerRoute(RouteHelper::printJobReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new PrintJobReportScreen(printJobReportDeps());
                               });
    RouteHelper::registerRoute(RouteHelper::foodReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   FoodReportScreenDeps deps;
                                   deps.controller = &Get::find<ReportController>();
                                   deps.picker = Get::tryFind<DateRangePicker>();
                                   return new FoodReportScreen(deps);
                               });
    RouteHelper::registerRoute(RouteHelper::campaignReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   CampaignReportScreenDeps deps;
                                   // The same ReportController instance that the food report uses,
                                   // so whatever state it keeps is shared by the two screens.
                                   deps.controller = &Get::find<ReportController>();
                                   deps.picker = Get::tryFind<DateRangePicker>();
                                   return new CampaignReportScreen(deps);
                               });
    RouteHelper::registerRoute(RouteHelper::accessAuthorizationReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new AccessAuthorizationReportScreen(
                                       accessAuthorizationReportDeps());
                               });
}
