/*
 * Forwards the controller's payout calls to the repository. The methods are not coroutines: they
 * return the repository's own task, so a result, or the none after a failure, arrives as the
 * repository gave it.
 */
#include "features/disbursement/domain/services/disbursement_service.h"

#include "features/disbursement/domain/repositories/disbursement_repository_interface.h"

DisbursementService::DisbursementService(DisbursementRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<DisbursementMethodBody>> DisbursementService::getDisbursementMethodList(
    int offset) {
    return _repository.getMethodPage(offset);
}

QCoro::Task<std::optional<ResponseModel>> DisbursementService::addWithdraw(Json body) {
    return _repository.addWithdraw(std::move(body));
}

QCoro::Task<std::optional<ResponseModel>> DisbursementService::makeDefaultMethod(Json body) {
    return _repository.makeDefaultMethod(std::move(body));
}

QCoro::Task<std::optional<ResponseModel>> DisbursementService::deleteMethod(qint64 id) {
    return _repository.deleteMethod(id);
}

QCoro::Task<std::optional<DisbursementReportModel>> DisbursementService::getDisbursementReport(
    int offset) {
    // Passed on for the interface's sake; the repository answers with the first page whatever the
    // number.
    return _repository.getDisbursementReport(offset);
}
