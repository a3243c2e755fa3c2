#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/stock/controllers/stock_pages.h"
#include "features/stock/domain/models/stock_balance_models.h"

class StockBalanceServiceInterface;
class StockCategoryNamesHelper;

// The stock counts: the paged list of saved counts with its period and status filters, and the
// one count being entered or edited (the draft) that the entry, uncounted-products and summary
// screens share. The draft ends only by a successful save or an explicit clear. No operation
// shows a message: failures come back as texts for the screens to show.
class StockBalanceController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceController)

public:
    static constexpr int pageSize = 25;
    // The period presets, in the pills' order.
    static const QStringList& presetKeys();

    StockBalanceController(StockBalanceServiceInterface& service, StockCategoryNamesHelper& names,
                           QObject* parent = nullptr);
    ~StockBalanceController() override;

    // The list: absent until a first page arrives after a reload.
    const std::optional<QList<StockBalanceListItem>>& balances() const { return _list.items(); }
    qint64 totalSize() const { return _list.totalSize(); }
    int offset() const { return _list.currentPage(); }
    QStringList requestedPages() const { return _list.loadedPages(); }
    bool isLoading() const { return _list.isLoading(); }
    bool isLoadingMore() const { return _list.isLoadingMore(); }
    const std::optional<QDateTime>& dateFrom() const { return _dateFrom; }
    const std::optional<QDateTime>& dateTo() const { return _dateTo; }
    // In the order chosen; never empty.
    const QStringList& statusFilter() const { return _statusFilter; }
    const std::optional<QString>& selectedPreset() const { return _selectedPreset; }

    // The draft.
    const QList<qint64>& selectedCategoryIds() const { return _selectedCategoryIds; }
    const QString& categoriesLabel() const { return _categoriesLabel; }
    // In the order they were last set.
    QList<StockBalanceDraftItem> draftItems() const { return _draftItems; }
    const std::optional<qint64>& editingBalanceId() const { return _editingBalanceId; }
    const std::optional<StockBalanceDetail>& preview() const { return _preview; }
    bool isLoadingPreview() const { return _isLoadingPreview; }
    bool isSubmitting() const { return _isSubmitting; }
    bool isProcessing() const { return _isProcessing; }

    // The page of `offset`, unless it was asked for since the last reload; a reload starts
    // again from page 1. An answer to a page asked before the latest reload is dropped.
    QCoro::Task<> getBalances(bool reload = false);
    // The next page, when the total says there is one and none is loading.
    QCoro::Task<> loadNextPage();
    // None of these reloads the list.
    void setPeriodPreset(const QString& key);
    void setCustomDateFrom(std::optional<QDateTime> date);
    void setCustomDateTo(std::optional<QDateTime> date);
    void toggleStatusFilter(const QString& status);

    void clearDraft();
    // A product counted again replaces its earlier count and moves to the end.
    void addDraftItem(StockBalanceDraftItem item);
    void removeDraftItem(int position);
    void setSelectedCategories(QList<qint64> ids, QString label);
    // A pending count into the draft; none, or the text that says why not.
    QCoro::Task<std::optional<QString>> loadBalanceForEditing(qint64 id);
    // The products of the chosen groups with controlled stock that the draft does not count, with
    // the stock the back end holds of them; empty without a request when there are none.
    QCoro::Task<QList<StockBalanceItemResult>> findUncountedProducts();
    // Each line into the draft with a count of 0, in order.
    void zeroOutProducts(const QList<StockBalanceItemResult>& lines);
    QCoro::Task<std::optional<QString>> loadPreview();
    // The draft saved as a new count or as the changes to the one edited, "pending" or
    // "finalized"; the draft is cleared on success.
    QCoro::Task<std::optional<QString>> submitBalance(QString status);
    QCoro::Task<std::optional<StockBalanceDetail>> openBalanceDetail(qint64 id);
    QCoro::Task<std::optional<QString>> finalizeExistingBalance(qint64 id);
    QCoro::Task<std::optional<QString>> deleteExistingBalance(qint64 id);

    // "3 grupo(s) selecionado(s)", or the label of all groups for none.
    static QString groupsLabel(qsizetype count);

private:
    void setProcessing(bool value);

    StockBalanceServiceInterface& _service;
    StockCategoryNamesHelper& _names;
    StockPages<StockBalanceListItem> _list;
    std::optional<QDateTime> _dateFrom;
    std::optional<QDateTime> _dateTo;
    QStringList _statusFilter{StockBalanceStatus::pending, StockBalanceStatus::finalized};
    std::optional<QString> _selectedPreset;
    QList<qint64> _selectedCategoryIds;
    QString _categoriesLabel = stockBalanceAllGroups;
    QList<StockBalanceDraftItem> _draftItems;
    std::optional<qint64> _editingBalanceId;
    std::optional<StockBalanceDetail> _preview;
    bool _isLoadingPreview = false;
    bool _isSubmitting = false;
    bool _isProcessing = false;
};
