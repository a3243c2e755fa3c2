#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/stock/controllers/stock_pages.h"
#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/domain/models/stock_item.h"

class StockServiceInterface;

// The stock levels and the movement history, loaded page by page. The levels keep their tab and
// search across visits; the history's two filters work on the movements loaded so far and never
// reach the back end.
class StockController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockController)

public:
    explicit StockController(StockServiceInterface& service, QObject* parent = nullptr);
    ~StockController() override;

    // The levels: none means not loaded.
    const std::optional<QList<StockItem>>& stockItems() const { return _list.items(); }
    qint64 totalSize() const { return _list.totalSize(); }
    int currentPage() const { return _list.currentPage(); }
    bool isLoading() const { return _list.isLoading(); }
    bool isLoadingMore() const { return _list.isLoadingMore(); }
    // The item-type tab ("" for every type) and the search ("" for none).
    const QString& selectedType() const { return _selectedType; }
    const QString& searchQuery() const { return _searchQuery; }
    QStringList loadedPages() const { return _list.loadedPages(); }

    // Loads the current page, or page 1 anew with reload.
    QCoro::Task<> getStockList(bool reload = false);
    void loadNextPage();
    void setType(const QString& itemType);
    void setSearch(const QString& search);

    // The movements: none means not loaded.
    const std::optional<QList<StockHistoryItem>>& historyItems() const { return _history.items(); }
    qint64 historyTotalSize() const { return _history.totalSize(); }
    int historyPage() const { return _history.currentPage(); }
    bool isHistoryLoading() const { return _history.isLoading(); }
    bool isHistoryLoadingMore() const { return _history.isLoadingMore(); }
    const QSet<QString>& historyItemTypes() const { return _historyItemTypes; }
    const QSet<QString>& historyMovementTypes() const { return _historyMovementTypes; }
    QStringList loadedHistoryPages() const { return _history.loadedPages(); }
    // The loaded movements both filters keep, in loaded order; none while none are loaded.
    std::optional<QList<StockHistoryItem>> filteredHistoryItems() const;

    // Loads the current page, or page 1 anew with reload, which also empties both filters.
    QCoro::Task<> getStockHistory(bool reload = false);
    void loadNextHistoryPage();
    // "" empties the filter (every type); another value is added, or removed when chosen.
    void toggleHistoryItemType(const QString& itemType);
    void toggleHistoryMovementType(const QString& movementType);

private:
    void resetList();

    StockServiceInterface& _service;
    StockPages<StockItem> _list;
    QString _selectedType;
    QString _searchQuery;
    StockPages<StockHistoryItem> _history;
    QSet<QString> _historyItemTypes;
    QSet<QString> _historyMovementTypes;
};
