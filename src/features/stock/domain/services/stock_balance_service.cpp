/*
 * Carries the stock count operations from the service interface to a repository. Each operation is
 * a coroutine that calls the repository, waits for its task and hands on the result untouched, so
 * an empty optional or a failed save arrives just as the repository answered it. Nothing is
 * checked or cached on the way, and the repository reference is the only state.
 */
#include "features/stock/domain/services/stock_balance_service.h"

#include "features/stock/domain/repositories/stock_balance_repository_interface.h"

// Only the reference is kept, so the repository must outlive this service.
StockBalanceService::StockBalanceService(StockBalanceRepositoryInterface& repository)
    : _repository(repository) {}

StockBalanceService::~StockBalanceService() = default;

QCoro::Task<std::optional<StockBalanceListModel>> StockBalanceService::getBalances(
    std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, int offset,
    std::optional<QStringList> statuses) {
    // The arguments came by value and belong to this call, so they can be moved on; they must not
    // be read after this.
    co_return co_await _repository.getBalances(std::move(dateFrom), std::move(dateTo), offset,
                                               std::move(statuses));
}

QCoro::Task<std::optional<StockBalanceDetail>> StockBalanceService::getBalanceDetail(qint64 id) {
    co_return co_await _repository.getBalanceDetail(id);
}

QCoro::Task<StockBalanceSaveResult> StockBalanceService::saveBalance(
    QList<qint64> categoryIds, QList<StockBalanceDraftItem> items, QString status) {
    co_return co_await _repository.saveBalance(std::move(categoryIds), std::move(items),
                                               std::move(status));
}

QCoro::Task<StockBalanceSaveResult> StockBalanceService::updateBalance(
    QList<qint64> categoryIds, qint64 id, QList<StockBalanceDraftItem> items, QString status) {
    // The id goes second, between the two lists, as the repository expects it.
    co_return co_await _repository.updateBalance(std::move(categoryIds), id, std::move(items),
                                                 std::move(status));
}

QCoro::Task<std::optional<StockBalanceDetail>> StockBalanceService::previewBalance(
    QList<qint64> categoryIds, QList<StockBalanceDraftItem> items) {
    co_return co_await _repository.previewBalance(std::move(categoryIds), std::move(items));
}

QCoro::Task<std::optional<QString>> StockBalanceService::finalizeBalance(qint64 id) {
    co_return co_await _repository.finalizeBalance(id);
}

QCoro::Task<std::optional<QString>> StockBalanceService::deleteBalance(qint64 id) {
    co_return co_await _repository.deleteBalance(id);
}
