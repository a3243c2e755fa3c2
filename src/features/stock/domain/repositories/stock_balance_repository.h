#pragma once

#include "features/stock/domain/repositories/stock_balance_repository_interface.h"

class ApiClient;
struct Response;

class StockBalanceRepository final : public StockBalanceRepositoryInterface {
public:
    explicit StockBalanceRepository(ApiClient& client);
    ~StockBalanceRepository() override;
    Q_DISABLE_COPY_MOVE(StockBalanceRepository)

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

    // The path of a page of counts, its query in the back end's order.
    static QString balancesPath(const std::optional<QDateTime>& dateFrom,
                                const std::optional<QDateTime>& dateTo, int offset,
                                const std::optional<QStringList>& statuses);
    // A moment in a query: the local date and time with milliseconds and no zone,
    // "2026-05-31T23:59:00.000".
    static QString queryMoment(const QDateTime& moment);
    // The body of a create or an update, keys in the back end's order.
    static Json saveBody(const QList<qint64>& categoryIds,
                         const QList<StockBalanceDraftItem>& items, const QString& status);
    // What a create or an update answered: a 200 or 201 with an object is a success, with the
    // id of its "balance" (else of the body) when that is a whole number; anything else fails
    // with the back end's first error message or the status.
    static StockBalanceSaveResult readSaveResult(const Response& response);

private:
    ApiClient& _client;
};
