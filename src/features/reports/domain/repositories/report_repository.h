#pragma once

#include "features/reports/domain/repositories/report_repository_interface.h"

class ApiClient;

class ReportRepository final : public ReportRepositoryInterface {
public:
    static constexpr int pageSize = 10;

    explicit ReportRepository(ApiClient& apiClient);

    // The path and query of a page: limit, offset, the custom filter and the period, in that
    // order, each value percent-encoded.
    static QString pageUri(const QString& path, const QString& from, const QString& offset,
                           const QString& to);

    QCoro::Task<std::optional<OrderReportModel>> getCampaignReportList(QString from, QString offset,
                                                                       QString to) override;
    QCoro::Task<std::optional<FoodReportModel>> getFoodReportList(QString from, QString offset,
                                                                  QString to) override;

private:
    ApiClient& _apiClient;
};
