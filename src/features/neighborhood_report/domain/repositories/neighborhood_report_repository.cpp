/*
 * Sends the period and date basis as one query and parses a successful reply.
 */
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"

#include "api/api_client.h"
#include "api/query_text.h"
#include "util/app_constants.h"

NeighborhoodReportRepository::NeighborhoodReportRepository(ApiClient& apiClient)
    : _apiClient(apiClient) {}

NeighborhoodReportRepository::~NeighborhoodReportRepository() = default;

// The dates are taken by value so that the coroutine owns them, whatever happens to the caller's
// strings.
QCoro::Task<std::optional<NeighborhoodReportResponse>> NeighborhoodReportRepository::getSummary(
    DateBasis basis, QString dateFrom, QString dateTo) {
    const QString uri = AppConstants::neighborhoodReportUri + QStringLiteral("?date_from=") +
                        QueryText::encoded(dateFrom) + QStringLiteral("&date_to=") +
                        QueryText::encoded(dateTo) + QStringLiteral("&date_basis=") +
                        dateBasisValue(basis);
    const Response response = co_await _apiClient.getData(uri);
    // Checked before parsing, so an error reply gives an empty result instead of a parse error.
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return NeighborhoodReportResponse::fromJson(response.body);
}
