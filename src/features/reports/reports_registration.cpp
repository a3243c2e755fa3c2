/*
 * Tells the dependency container how to build the reports' repositories, services and controllers.
 * Each entry is a factory that looks up what it needs inside its own body, so those lookups happen
 * when the factory runs and not while `registerReports` does. The order of the entries therefore
 * matters less than that everything a factory asks for is registered by the time it runs.
 */
#include "features/reports/reports_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/controllers/reports_hub_controller.h"
#include "features/reports/controllers/totals_openings.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "features/reports/domain/repositories/report_repository.h"
#include "features/reports/domain/repositories/reports_order_repository.h"
#include "features/reports/domain/services/report_service.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/get_di.h"
#include "util/clock.h"
#include "util/preferences_store.h"

void registerReports() {
    Get::lazyPut<ReportsOrderRepository>(
        [] { return std::make_shared<ReportsOrderRepository>(Get::find<PreferencesStore>()); });
    Get::lazyPut<ReportsHubController>([] {
        // The hub gets functions instead of objects: each call looks the other feature up again,
        // so it sees the present login and profile, and a feature that is absent yields an empty
        // answer.
        ReportsHubDeps deps;
        deps.fiscal = [] { return Get::tryFind<FiscalReportServiceInterface>(); };
        deps.profileId = []() -> std::optional<qint64> {
            const ProfileController* profile = Get::tryFind<ProfileController>();
            // Two cases give no id: no profile controller, or one whose profile has not been
            // loaded.
            if (!profile || !profile->profileModel()) return std::nullopt;
            return profile->profileModel()->id;
        };
        deps.userToken = [] {
            const AuthController* auth = Get::tryFind<AuthController>();
            // No controller reads as an empty token.
            return auth ? auth->getUserToken() : QString();
        };
        deps.restrictedViewer = [] {
            const AuthController* auth = Get::tryFind<AuthController>();
            return auth && auth->isRestrictedReportViewer();
        };
        return std::make_shared<ReportsHubController>(Get::find<ReportsOrderRepository>(),
                                                      std::move(deps));
    });
    Get::lazyPut<OrderReportRepository>(
        [] { return std::make_shared<OrderReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    // The clock is read when the controller is built, so its starting moment is that of first use
    // rather than of registration.
    Get::lazyPut<OrderReportController>([] {
        return std::make_shared<OrderReportController>(Get::find<OrderReportRepository>(),
                                                       Clock::now());
    });
    // Both repositories belong to other features, whose own registration has to provide them.
    Get::lazyPut<TotalsOpenings>([] {
        return std::make_shared<TotalsOpenings>(Get::find<CommissionRepository>(),
                                                Get::find<ServiceFeeRepository>());
    });
    // Registered under the interface, which is also the type the service below asks for; looking
    // up the concrete `ReportRepository` would not match this entry.
    Get::lazyPut<ReportRepositoryInterface>(
        [] { return std::make_shared<ReportRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<ReportServiceInterface>(
        [] { return std::make_shared<ReportService>(Get::find<ReportRepositoryInterface>()); },
        Startup::services);
    // End of a chain: building the controller asks for the service, and building the service asks
    // for the repository.
    Get::lazyPut<ReportController>(
        [] { return std::make_shared<ReportController>(Get::find<ReportServiceInterface>()); });
}
