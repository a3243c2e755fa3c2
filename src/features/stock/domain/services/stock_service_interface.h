/*
 * Sets the contract for stock levels, movements, suppliers, receipts typed by hand and imports of
 * purchase invoices. Three kinds of answer occur: an optional model, where none means the read
 * failed; a StockResult, which can carry a failure text; and an optional text for commands, where
 * none means success. Code that awaits a task must therefore know which kind it holds before it
 * tests for an empty optional.
 */
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/fiscal_import_preview.h"
#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/domain/models/stock_result.h"
#include "features/stock/domain/models/supplier_model.h"

// The stock feature's operations, as the repository answers them.
class StockServiceInterface {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~StockServiceInterface() = default;

    virtual QCoro::Task<std::optional<StockListModel>> getStockList(
        std::optional<QString> itemType, int page, std::optional<QString> search) = 0;
    virtual QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) = 0;
    virtual QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) = 0;
    virtual QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) = 0;

    // The period's ends are texts, not dates, and either may be left out.
    virtual QCoro::Task<std::optional<EntryBatchListModel>> getManualEntries(
        std::optional<QString> from, int page, std::optional<qint64> supplierId,
        std::optional<QString> to) = 0;
    virtual QCoro::Task<StockResult<EntryBatchDetailModel>> getManualEntryDetail(qint64 id) = 0;
    // Books a single product; manualEntryBatch takes several lines for one supplier.
    virtual QCoro::Task<std::optional<QString>> manualEntry(qint64 productId, qint64 quantity,
                                                    qint64 supplierId, double unitPrice) = 0;
    virtual QCoro::Task<std::optional<QString>> manualEntryBatch(Json items, qint64 supplierId) = 0;
    virtual QCoro::Task<std::optional<QString>> updateManualEntry(qint64 id, Json items,
                                                          qint64 supplierId) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteManualEntry(qint64 id) = 0;
    // Passing a receipt's own id while it is edited keeps its costs out of the answer.
    virtual QCoro::Task<StockResult<StockLastCosts>> getManualEntryLastCosts(
        std::optional<qint64> excludeBatchId, QList<qint64> productIds) = 0;
    virtual QCoro::Task<std::optional<QString>> createProduct(QuickProduct product) = 0;
    virtual QCoro::Task<StockResult<FiscalPurchaseImportPreviewModel>> parseFiscalImportXml(
        QString path) = 0;
    // `importId` names the pending import, and the items are the lines the user linked to
    // products.
    virtual QCoro::Task<std::optional<QString>> confirmFiscalImport(
        qint64 importId, QList<FiscalImportConfirmItem> items) = 0;
};
