/*
 * Ties the count service interface to one repository, which is given at construction and stays the
 * same for the service's whole life. The overrides are defined in the source file and share that
 * reference and no other state.
 */
#pragma once

#include "features/stock/domain/services/stock_balance_service_interface.h"

// Enough for a reference member: the full type is needed only in the source file, where its
// methods are called.
class StockBalanceRepositoryInterface;

// Passes every call to the repository unchanged.
class StockBalanceService final : public StockBalanceServiceInterface {
public:
    explicit StockBalanceService(StockBalanceRepositoryInterface& repository);
    ~StockBalanceService() override;
    Q_DISABLE_COPY_MOVE(StockBalanceService)

    QCoro::Task<std::optional<StockBalanceListModel>> getBalances(
        std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, int offset,
        std::optional<QStringList> statuses) override;
    QCoro::Task<std::optional<StockBalanceDetail>> getBalanceDetail(qint64 id) override;
    QCoro::Task<StockBalanceSaveResult> saveBalance(QList<qint64> categoryIds,
                                                    QList<StockBalanceDraftItem> items,
                                                    QString status) override;
    QCoro::Task<StockBalanceSaveResult> updateBalance(QList<qint64> categoryIds, qint64 id,
                                                      QList<StockBalanceDraftItem> items,
                                                      QString status) override;
    QCoro::Task<std::optional<StockBalanceDetail>> previewBalance(
        QList<qint64> categoryIds, QList<StockBalanceDraftItem> items) override;
    QCoro::Task<std::optional<QString>> finalizeBalance(qint64 id) override;
    QCoro::Task<std::optional<QString>> deleteBalance(qint64 id) override;

private:
    // Not owned: whoever builds the service keeps the repository alive for as long as the service
    // is used.
    StockBalanceRepositoryInterface& _repository;
};
