#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/stock_balance_models.h"
#include "interface/repository_interface.h"

// The stock counts on the back end. The reads (the list, a count, the preview of a draft) keep
// the REST client's error display and answer none for anything but a 200 that reads; the
// commands report their own failure as a text. The generic operations are not served.
class StockBalanceRepositoryInterface : public RepositoryInterface {
public:
    ~StockBalanceRepositoryInterface() override = default;

    static constexpr int pageSize = 25;

    // One page of 25 counts, in the period and of the statuses when they are given.
    virtual QCoro::Task<std::optional<StockBalanceListModel>> getBalances(
        std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, int offset,
        std::optional<QStringList> statuses) = 0;
    virtual QCoro::Task<std::optional<StockBalanceDetail>> getBalanceDetail(qint64 id) = 0;
    virtual QCoro::Task<StockBalanceSaveResult> saveBalance(QList<qint64> categoryIds,
                                                            QList<StockBalanceDraftItem> items,
                                                            QString status) = 0;
    virtual QCoro::Task<StockBalanceSaveResult> updateBalance(QList<qint64> categoryIds, qint64 id,
                                                              QList<StockBalanceDraftItem> items,
                                                              QString status) = 0;
    // What the count of the draft would change, worked out by the back end; it has no id.
    virtual QCoro::Task<std::optional<StockBalanceDetail>> previewBalance(
        QList<qint64> categoryIds, QList<StockBalanceDraftItem> items) = 0;
    // None when the back end took the command, else the text that says why not.
    virtual QCoro::Task<std::optional<QString>> finalizeBalance(qint64 id) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteBalance(qint64 id) = 0;
};
