/*
 * Sets the contract for listing, reading, saving, previewing, finalizing and deleting stock
 * counts. Every operation answers through a coroutine task, so a caller awaits it to get the
 * result. Arguments are taken by value, which lets a task own them while it waits.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/stock_balance_models.h"

// The stock counts as the count controller uses them: the repository's operations, unchanged.
class StockBalanceServiceInterface {
public:
    virtual ~StockBalanceServiceInterface() = default;

    // The two dates share one type, so swapping them still compiles.
    virtual QCoro::Task<std::optional<StockBalanceListModel>> getBalances(
        std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, int offset,
        std::optional<QStringList> statuses) = 0;
    virtual QCoro::Task<std::optional<StockBalanceDetail>> getBalanceDetail(qint64 id) = 0;
    virtual QCoro::Task<StockBalanceSaveResult> saveBalance(QList<qint64> categoryIds,
                                                            QList<StockBalanceDraftItem> items,
                                                            QString status) = 0;
    // Takes what saveBalance takes plus the id of the count to change.
    virtual QCoro::Task<StockBalanceSaveResult> updateBalance(QList<qint64> categoryIds, qint64 id,
                                                              QList<StockBalanceDraftItem> items,
                                                              QString status) = 0;
    // Takes the lists of a save without a status or an id, and answers in the shape of
    // getBalanceDetail.
    virtual QCoro::Task<std::optional<StockBalanceDetail>> previewBalance(
        QList<qint64> categoryIds, QList<StockBalanceDraftItem> items) = 0;
    virtual QCoro::Task<std::optional<QString>> finalizeBalance(qint64 id) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteBalance(qint64 id) = 0;
};
