/*
 * Passes both report requests on to the repository and returns its task as it is. These methods
 * are not coroutines themselves: they await nothing, so results and exceptions reach the caller
 * straight from the repository's task. The texts are taken by value and moved on, which spares a
 * second copy.
 */
#include "features/reports/domain/services/report_service.h"

#include "features/reports/domain/repositories/report_repository_interface.h"

ReportService::ReportService(ReportRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<OrderReportModel>> ReportService::getCampaignReportList(QString from,
                                                                                  QString offset,
                                                                                  QString to) {
    return _repository.getCampaignReportList(std::move(from), std::move(offset), std::move(to));
}

QCoro::Task<std::optional<FoodReportModel>> ReportService::getFoodReportList(QString from,
                                                                             QString offset,
                                                                             QString to) {
    return _repository.getFoodReportList(std::move(from), std::move(offset), std::move(to));
}
