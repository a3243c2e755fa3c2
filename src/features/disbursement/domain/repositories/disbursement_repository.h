/*
 * Implements the payout repository over the REST client, with the two generic list calls expressed
 * through the typed ones. The three commands share one private helper and differ in path, body and
 * message key.
 */
#pragma once

#include "features/disbursement/domain/repositories/disbursement_repository_interface.h"

class ApiClient;

class DisbursementRepository final : public DisbursementRepositoryInterface {
public:
    explicit DisbursementRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<DisbursementMethodBody>> getMethodPage(int offset) override;
    QCoro::Task<std::optional<ResponseModel>> addWithdraw(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> makeDefaultMethod(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> deleteMethod(qint64 id) override;
    QCoro::Task<std::optional<DisbursementReportModel>> getDisbursementReport(int offset) override;

    // The generic list is the first page of saved methods, as JSON; null after a failure.
    QCoro::Task<Json> getList(std::optional<int> offset = std::nullopt) override;
    QCoro::Task<Json> deleteItem(qint64 id) override;

private:
    QCoro::Task<std::optional<ResponseModel>> command(QString path, Json body, QString messageKey);

    // Not owned: the client has to outlive this repository, and also its tasks that have yet to
    // start their request.
    ApiClient& _apiClient;
};
