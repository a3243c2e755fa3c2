#include "features/stock/domain/services/stock_service.h"

#include "features/stock/domain/repositories/stock_repository_interface.h"

StockService::StockService(StockRepositoryInterface& repository) : _repository(repository) {}

StockService::~StockService() = default;

QCoro::Task<std::optional<StockListModel>> StockService::getStockList(
    std::optional<QString> itemType, int page, std::optional<QString> search) {
    co_return co_await _repository.getStockList(std::move(itemType), page, std::move(search));
}

QCoro::Task<std::optional<StockHistoryModel>> StockService::getStockHistory(int page) {
    co_return co_await _repository.getStockHistory(page);
}

QCoro::Task<StockResult<QList<SupplierModel>>> StockService::getSuppliers(
    std::optional<QString> search) {
    co_return co_await _repository.getSuppliers(std::move(search));
}

QCoro::Task<StockResult<SupplierModel>> StockService::createSupplier(NewSupplier supplier) {
    co_return co_await _repository.createSupplier(std::move(supplier));
}
