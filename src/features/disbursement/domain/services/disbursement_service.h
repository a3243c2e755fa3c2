/*
 * Declares the thin layer between the payout controller and the repository. It depends on the
 * repository's interface alone, so another implementation can stand behind it.
 */
#pragma once

#include "features/disbursement/domain/services/disbursement_service_interface.h"

class DisbursementRepositoryInterface;

class DisbursementService final : public DisbursementServiceInterface {
public:
    explicit DisbursementService(DisbursementRepositoryInterface& repository);

    QCoro::Task<std::optional<DisbursementMethodBody>> getDisbursementMethodList(
        int offset) override;
    QCoro::Task<std::optional<ResponseModel>> addWithdraw(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> makeDefaultMethod(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> deleteMethod(qint64 id) override;
    QCoro::Task<std::optional<DisbursementReportModel>> getDisbursementReport(int offset) override;

private:
    /* Not owned; it has to outlive the service. */
    DisbursementRepositoryInterface& _repository;
};
