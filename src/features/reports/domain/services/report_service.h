/*
 * Implements the report service on top of a repository given from outside. It holds a reference
 * and no data of its own.
 */
#pragma once

#include "features/reports/domain/services/report_service_interface.h"

class ReportRepositoryInterface;

class ReportService final : public ReportServiceInterface {
public:
    explicit ReportService(ReportRepositoryInterface& repository);

    QCoro::Task<std::optional<OrderReportModel>> getCampaignReportList(QString from, QString offset,
                                                                       QString to) override;
    QCoro::Task<std::optional<FoodReportModel>> getFoodReportList(QString from, QString offset,
                                                                  QString to) override;

private:
    /* Not owned: the repository has to outlive the service. */
    ReportRepositoryInterface& _repository;
};
