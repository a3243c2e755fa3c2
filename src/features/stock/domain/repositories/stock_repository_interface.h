#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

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
};
