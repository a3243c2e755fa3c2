#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/domain/models/stock_result.h"
#include "features/stock/domain/models/supplier_model.h"

// The stock feature's operations, as the repository answers them.
class StockServiceInterface {
public:
    virtual ~StockServiceInterface() = default;

    virtual QCoro::Task<std::optional<StockListModel>> getStockList(
        std::optional<QString> itemType, int page, std::optional<QString> search) = 0;
    virtual QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) = 0;
    virtual QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) = 0;
    virtual QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) = 0;
};
