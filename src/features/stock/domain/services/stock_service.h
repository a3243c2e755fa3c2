#pragma once

#include "features/stock/domain/services/stock_service_interface.h"

class StockRepositoryInterface;

// Passes every call to the repository unchanged.
class StockService final : public StockServiceInterface {
public:
    explicit StockService(StockRepositoryInterface& repository);
    ~StockService() override;
    Q_DISABLE_COPY_MOVE(StockService)

    QCoro::Task<std::optional<StockListModel>> getStockList(std::optional<QString> itemType,
                                                            int page,
                                                            std::optional<QString> search) override;
    QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) override;
    QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) override;
    QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) override;

private:
    StockRepositoryInterface& _repository;
};
