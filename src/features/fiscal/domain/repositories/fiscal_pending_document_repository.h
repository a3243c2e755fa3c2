/*
 * Declares the pending document source that works over the API client. It keeps no answers, so
 * each call is a new request.
 */
#pragma once

#include "features/fiscal/domain/repositories/fiscal_pending_document_repository_interface.h"

class ApiClient;

class FiscalPendingDocumentRepository final : public FiscalPendingDocumentRepositoryInterface {
public:
    explicit FiscalPendingDocumentRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<std::optional<QList<FiscalPendingDocumentModel>>> getList(
        QDate start, QDate end, FiscalPendingFilters filters) override;
    QCoro::Task<std::optional<FiscalPendingDocumentDetailModel>> getDetail(qint64 id) override;
    QCoro::Task<bool> setArchived(qint64 id, bool archived) override;

    /* Sends nothing and needs no instance, so the query can be had without a client. */
    static QString listUri(const QDate& start, const QDate& end,
                           const FiscalPendingFilters& filters);

private:
    /* Borrowed: it must outlive this object and its waiting coroutines. */
    ApiClient& _apiClient;
};
