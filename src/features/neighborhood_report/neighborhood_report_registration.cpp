/*
 * Registers two lazy factories, the controller's looking up the repository and the repository's
 * looking up the API client.
 */
#include "features/neighborhood_report/neighborhood_report_registration.h"

#include "api/api_client.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "helper/get_di.h"
#include "util/clock.h"

void registerNeighborhoodReport() {
    Get::lazyPut<NeighborhoodReportRepository>(
        [] { return std::make_shared<NeighborhoodReportRepository>(Get::find<ApiClient>()); });
    // The clock is read inside the factory, so the starting period follows the controller's
    // creation, not this registration.
    Get::lazyPut<NeighborhoodReportController>([] {
        return std::make_shared<NeighborhoodReportController>(
            Get::find<NeighborhoodReportRepository>(), Clock::now());
    });
}
