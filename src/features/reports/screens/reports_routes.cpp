#include "features/reports/screens/reports_routes.h"

#include <memory>

#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/screens/access_log/access_authorization_report_screen.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/order/order_report_screen.h"
#include "features/reports/screens/print_job/print_job_report_screen.h"
#include "features/reports/screens/reports_screen.h"
#include "features/reports/screens/transaction/screens/transaction_report_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

namespace {

class SheetDateRangePicker final : public DateRangePicker {
public:
    QCoro::Task<std::optional<QPair<QDate, QDate>>> pickRange(
        QDate start, QDate end, DateRangePickerOptions options) override {
        return showCustomDateRangePicker(start, end, std::move(options));
    }
};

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
        PrintJobActivity* activity = Get::tryFind<PrintJobActivity>();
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
        return access->authorizationLog(std::move(from), std::move(to));
    };
    deps.restrictedViewer = restrictedReportViewer;
    deps.isOwnName = isSignedInEmployee;
    return deps;
}

TransactionReportScreenDeps transactionReportDeps() {
    TransactionReportScreenDeps deps;
    deps.report = &Get::find<CaixaReportController>();
    deps.caixa = Get::tryFind<CaixaController>();
    deps.restrictedViewer = restrictedReportViewer;
    // The service lives for the process: a tile that goes meanwhile only drops the answer.
    deps.loadOrder = [](qint64 orderId) -> QCoro::Task<std::optional<OrderModel>> {
        OrderServiceInterface* orders = Get::tryFind<OrderServiceInterface>();
        if (!orders) return []() -> QCoro::Task<std::optional<OrderModel>> { co_return {}; }();
        return orders->getOrderWithId(orderId);
    };
    deps.actions = caixaScreenDeps();
    return deps;
}

}  // namespace

void registerReportsRoutes() {
    Get::put<DateRangePicker>(std::make_shared<SheetDateRangePicker>());
    RouteHelper::registerRoute(RouteHelper::reports,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new ReportsScreen(Get::find<ReportsHubController>());
                               });
    RouteHelper::registerRoute(RouteHelper::orderReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   OrderReportScreenDeps deps;
                                   deps.controller = &Get::find<OrderReportController>();
                                   deps.restrictedViewer = restrictedReportViewer;
                                   return new OrderReportScreen(std::move(deps));
                               });
    RouteHelper::registerRoute(RouteHelper::transactionReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new TransactionReportScreen(
                                       transactionReportDeps());
                               });
    RouteHelper::registerRoute(RouteHelper::printJobReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new PrintJobReportScreen(printJobReportDeps());
                               });
    RouteHelper::registerRoute(RouteHelper::accessAuthorizationReport,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   return new AccessAuthorizationReportScreen(
                                       accessAuthorizationReportDeps());
                               });
}
