#pragma once

#include "api/multipart_parts.h"
#include "features/stock/domain/repositories/stock_repository_interface.h"

class ApiClient;

struct StockRepositoryOptions final {
    // The purchase invoice's upload: its answer must begin within this time of sending.
    int importStatusTimeoutMs = 30'000;
};

class StockRepository final : public StockRepositoryInterface {
public:
    explicit StockRepository(ApiClient& client, StockRepositoryOptions options = {});
    ~StockRepository() override;
    Q_DISABLE_COPY_MOVE(StockRepository)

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

    // The path of a page of levels, its query in the back end's order.
    static QString stockListPath(const std::optional<QString>& itemType, int page,
                                 const std::optional<QString>& search);
    // A value that goes into a query or a path, percent-encoded whole.
    static QString encoded(const QString& value);
    // The back end's first error message, else `fallback` with the status: "… (HTTP 422)."
    static QString failureText(const Json& body, int status, const QString& fallback);
    // The quick product's form fields, in the back end's order.
    static FormFields quickProductFields(const QuickProduct& product);

    // The confirmation's body: {"items": [...]} in the order given.
    static Json confirmBody(const QList<FiscalImportConfirmItem>& items);

private:
    ApiClient& _client;
    StockRepositoryOptions _options;
};
