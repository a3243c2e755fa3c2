/*
 * Hands the pending-document calls to the repository and awaits them, so a none or a false travels
 * back unchanged; the filters are moved on because this coroutine has no further use for them.
 */
#include "features/fiscal/domain/services/fiscal_pending_document_service.h"

QCoro::Task<std::optional<QList<FiscalPendingDocumentModel>>> FiscalPendingDocumentService::getList(
    QDate start, QDate end, FiscalPendingFilters filters) {
    co_return co_await _repository.getList(start, end, std::move(filters));
}

QCoro::Task<std::optional<FiscalPendingDocumentDetailModel>>
FiscalPendingDocumentService::getDetail(qint64 id) {
    co_return co_await _repository.getDetail(id);
}

QCoro::Task<bool> FiscalPendingDocumentService::setArchived(qint64 id, bool archived) {
    co_return co_await _repository.setArchived(id, archived);
}
