/*
 * Forwards the listing and the bulk write of product codes to the repository and awaits each. The
 * codes arrive there untouched: dropping empty ones and reducing the NCM to digits is the
 * repository's work.
 */
#include "features/fiscal/domain/services/ncm_verification_service.h"

QCoro::Task<std::optional<QList<NcmInvalidProductModel>>>
NcmVerificationService::getInvalidProducts() {
    co_return co_await _repository.getInvalidProducts();
}

QCoro::Task<bool> NcmVerificationService::bulkUpdateCodes(QList<qint64> productIds,
                                                          std::optional<QString> ncm,
                                                          std::optional<QString> cfop,
                                                          std::optional<QString> csosn) {
    co_return co_await _repository.bulkUpdateCodes(std::move(productIds), std::move(ncm),
                                                   std::move(cfop), std::move(csosn));
}
