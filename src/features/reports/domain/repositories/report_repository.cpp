/*
 * Reads the campaign and food reports a page at a time. Both requests get their query from the
 * same builder and differ in path and in the model that reads the body. Any status other than 200
 * gives none before the body is looked at, while an exception from reading a 200 body reaches
 * whoever awaits the task.
 */
#include "features/reports/domain/repositories/report_repository.h"

#include "api/api_client.h"
#include "api/query_text.h"
#include "util/app_constants.h"
#include "util/json.h"

ReportRepository::ReportRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

// The page sits between the two days in the parameter list and all are texts, so swapped arguments
// would still compile. Page "2" gives "?limit=10&offset=2&filter=custom" followed by the period.
QString ReportRepository::pageUri(const QString& path, const QString& from, const QString& offset,
                                  const QString& to) {
    return path + QStringLiteral("?limit=") + QString::number(pageSize) +
           QStringLiteral("&offset=") + QueryText::encoded(offset) +
           QStringLiteral("&filter=custom&from=") + QueryText::encoded(from) +
           QStringLiteral("&to=") + QueryText::encoded(to);
}

QCoro::Task<std::optional<OrderReportModel>> ReportRepository::getCampaignReportList(QString from,
                                                                                     QString offset,
                                                                                     QString to) {
    const Response response = co_await _apiClient.getData(
        pageUri(AppConstants::campaignOrderReportUri, from, offset, to));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return OrderReportModel::fromJson(response.body);
}

QCoro::Task<std::optional<FoodReportModel>> ReportRepository::getFoodReportList(QString from,
                                                                                QString offset,
                                                                                QString to) {
    const Response response =
        co_await _apiClient.getData(pageUri(AppConstants::foodWiseReportUri, from, offset, to));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return FoodReportModel::fromJson(response.body);
}
