/*
 * Declares the service for the products' fiscal codes over a repository known by its interface. It
 * keeps a reference and no cached list, so a new call asks the repository again; the repository
 * must outlive it.
 */
#pragma once

#include "features/fiscal/domain/services/ncm_verification_service_interface.h"

class NcmVerificationService final : public NcmVerificationServiceInterface {
public:
    explicit NcmVerificationService(NcmVerificationRepositoryInterface& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<QList<NcmInvalidProductModel>>> getInvalidProducts() override;
    QCoro::Task<bool> bulkUpdateCodes(QList<qint64> productIds, std::optional<QString> ncm,
                                      std::optional<QString> cfop,
                                      std::optional<QString> csosn) override;

private:
    NcmVerificationRepositoryInterface& _repository;
};
