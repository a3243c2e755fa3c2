/*
 * Puts the stock service interface on top of one repository, chosen at construction. The overrides
 * repeat the interface's signatures and the source file forwards each of them, so an operation
 * added to the feature has to be declared in the repository interface, the service interface and
 * here, then forwarded there. The class has no state besides the repository reference.
 */
#pragma once

#include "features/stock/domain/services/stock_service_interface.h"

// A reference member needs no more than this, which keeps the repository's header out of the files
// that include this one.
class StockRepositoryInterface;

// Passes every call to the repository unchanged.
class StockService final : public StockServiceInterface {
public:
    explicit StockService(StockRepositoryInterface& repository);
    ~StockService() override;
    // The service is shared by reference or pointer, since it can be neither copied nor moved.
    Q_DISABLE_COPY_MOVE(StockService)

    QCoro::Task<std::optional<StockListModel>> getStockList(std::optional<QString> itemType,
                                                            int page,
                                                            std::optional<QString> search) override;
    QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) override;
    QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) override;
    QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) override;

    QCoro::Task<std::optional<EntryBatchListModel>> getManualEntries(
        std::optional<QString> from, int page, std::optional<qint64> supplierId,
        std::optional<QString> to) override;
    QCoro::Task<StockResult<EntryBatchDetailModel>> getManualEntryDetail(qint64 id) override;
    QCoro::Task<std::optional<QString>> manualEntry(qint64 productId, qint64 quantity,
                                                    qint64 supplierId, double unitPrice) override;
    QCoro::Task<std::optional<QString>> manualEntryBatch(Json items, qint64 supplierId) override;
    QCoro::Task<std::optional<QString>> updateManualEntry(qint64 id, Json items,
                                                          qint64 supplierId) override;
    QCoro::Task<std::optional<QString>> deleteManualEntry(qint64 id) override;
    QCoro::Task<StockResult<StockLastCosts>> getManualEntryLastCosts(
        std::optional<qint64> excludeBatchId, QList<qint64> productIds) override;
    QCoro::Task<std::optional<QString>> createProduct(QuickProduct product) override;
    QCoro::Task<StockResult<FiscalPurchaseImportPreviewModel>> parseFiscalImportXml(
        QString path) override;
    QCoro::Task<std::optional<QString>> confirmFiscalImport(
        qint64 importId, QList<FiscalImportConfirmItem> items) override;

private:
    // Borrowed and fixed for life: it cannot be replaced after construction, and it must stay
    // alive while the service is in use.
    StockRepositoryInterface& _repository;
};
