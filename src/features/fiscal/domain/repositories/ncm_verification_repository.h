/*
 * Implements the NCM calls over a borrowed ApiClient, which must outlive the repository and its
 * unfinished tasks. The body builder is static and uses neither client nor state, so a payload can
 * be checked without a request.
 */
#pragma once

#include "features/fiscal/domain/repositories/ncm_verification_repository_interface.h"
#include "util/json_fwd.h"

class ApiClient;

class NcmVerificationRepository final : public NcmVerificationRepositoryInterface {
public:
    explicit NcmVerificationRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<std::optional<QList<NcmInvalidProductModel>>> getInvalidProducts() override;
    // The lists and texts come by value, so the coroutine keeps its own copies while it waits.
    QCoro::Task<bool> bulkUpdateCodes(QList<qint64> productIds, std::optional<QString> ncm,
                                      std::optional<QString> cfop,
                                      std::optional<QString> csosn) override;

    // The update's body: the ids, then each code that is given and not empty.
    static Json bulkUpdateBody(const QList<qint64>& productIds, const std::optional<QString>& ncm,
                               const std::optional<QString>& cfop,
                               const std::optional<QString>& csosn);

private:
    ApiClient& _apiClient;
};
