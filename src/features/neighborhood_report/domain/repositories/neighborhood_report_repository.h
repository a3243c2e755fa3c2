#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"
#include "helper/text/date_basis.h"

class ApiClient;

// The back end's delivery orders of a period grouped by neighbourhood.
class NeighborhoodReportRepository final {
public:
    explicit NeighborhoodReportRepository(ApiClient& apiClient);
    ~NeighborhoodReportRepository();
    NeighborhoodReportRepository(const NeighborhoodReportRepository&) = delete;
    NeighborhoodReportRepository& operator=(const NeighborhoodReportRepository&) = delete;

    // The period's days as "yyyy-MM-dd", filtered on the basis's date. None for any status but
    // 200; a 200 body that is not an object throws JsonReadError.
    QCoro::Task<std::optional<NeighborhoodReportResponse>> getSummary(DateBasis basis,
                                                                      QString dateFrom,
                                                                      QString dateTo);

private:
    ApiClient& _apiClient;
};
