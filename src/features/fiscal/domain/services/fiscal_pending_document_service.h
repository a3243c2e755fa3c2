/*
 * Declares the pending documents' service as a thin layer over the repository interface. It holds
 * a reference and no state of its own, so the repository must outlive it and the tasks still
 * waiting on it.
 */
#pragma once

#include "features/fiscal/domain/services/fiscal_pending_document_service_interface.h"

class FiscalPendingDocumentService final : public FiscalPendingDocumentServiceInterface {
public:
    explicit FiscalPendingDocumentService(FiscalPendingDocumentRepositoryInterface& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<QList<FiscalPendingDocumentModel>>> getList(
        QDate start, QDate end, FiscalPendingFilters filters) override;
    QCoro::Task<std::optional<FiscalPendingDocumentDetailModel>> getDetail(qint64 id) override;
    QCoro::Task<bool> setArchived(qint64 id, bool archived) override;

private:
    FiscalPendingDocumentRepositoryInterface& _repository;
};
