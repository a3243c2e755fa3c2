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
#include "interface/repository_interface.h"

// The stock on the back end. The reads of levels and history keep the REST client's error display
// and answer none for anything but a 200 that reads; the supplier calls report their own failure
// as a text. The generic operations are not served.
class StockRepositoryInterface : public RepositoryInterface {
public:
    ~StockRepositoryInterface() override = default;

    static constexpr int pageSize = 25;

    // One page of 25 levels, of one item type and matching a search when they are given.
    virtual QCoro::Task<std::optional<StockListModel>> getStockList(
        std::optional<QString> itemType, int page, std::optional<QString> search) = 0;
    // One page of 25 movements, as the back end orders them.
    virtual QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) = 0;
    // The first 100 suppliers matching the search.
    virtual QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) = 0;
    virtual QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) = 0;

    // The receipts typed in by hand: one page of 25 in the period (texts as "yyyy-MM-dd HH:mm:00")
    // and of the supplier when they are given. The REST client shows a failure itself.
    virtual QCoro::Task<std::optional<EntryBatchListModel>> getManualEntries(
        std::optional<QString> from, int page, std::optional<qint64> supplierId,
        std::optional<QString> to) = 0;
    virtual QCoro::Task<StockResult<EntryBatchDetailModel>> getManualEntryDetail(qint64 id) = 0;
    // The commands answer none when the back end took them, else the text that says why not.
    virtual QCoro::Task<std::optional<QString>> manualEntry(qint64 productId, qint64 quantity,
                                                            qint64 supplierId,
                                                            double unitPrice) = 0;
    virtual QCoro::Task<std::optional<QString>> manualEntryBatch(Json items,
                                                                 qint64 supplierId) = 0;
    virtual QCoro::Task<std::optional<QString>> updateManualEntry(qint64 id, Json items,
                                                                  qint64 supplierId) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteManualEntry(qint64 id) = 0;
    // The last unit cost of each product in a receipt other than `excludeBatchId`.
    virtual QCoro::Task<StockResult<StockLastCosts>> getManualEntryLastCosts(
        std::optional<qint64> excludeBatchId, QList<qint64> productIds) = 0;
    // A product made on the spot during an entry, with no stock of its own.
    virtual QCoro::Task<std::optional<QString>> createProduct(QuickProduct product) = 0;

    // The supplier's purchase invoice read by the back end: the preview, or the text that says
    // why there is none (a refusal, an unreadable answer, no answer in time). Sent once, straight
    // to the back end beside the client's queue.
    virtual QCoro::Task<StockResult<FiscalPurchaseImportPreviewModel>> parseFiscalImportXml(
        QString path) = 0;
    // Books the linked lines of a pending import: none when the back end took them.
    virtual QCoro::Task<std::optional<QString>> confirmFiscalImport(
        qint64 importId, QList<FiscalImportConfirmItem> items) = 0;
};
