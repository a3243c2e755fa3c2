#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/domain/models/stock_result.h"
#include "features/stock/domain/models/supplier_model.h"

class StockServiceInterface;

// The goods receipts typed in by hand: the paged list of receipts with its period and supplier
// filter, and the one draft receipt, new or being edited, that the entry and cost screens share.
// The draft ends only by a successful send or an explicit discard.
class ManualEntryController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryController)

public:
    // The period pills, in order.
    static const QStringList& presets();

    // Starts on the last three months, worked out from the clock now.
    explicit ManualEntryController(StockServiceInterface& service, QObject* parent = nullptr);
    ~ManualEntryController() override;

    // The list: none until the first answer.
    const std::optional<QList<EntryBatchModel>>& entries() const { return _entries; }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    int currentPage() const { return _currentPage; }
    qint64 totalSize() const { return _totalSize; }
    // "Hoje", "7D", "1M", "3M", "6M", "1A", or "" for dates set by hand.
    const QString& periodPreset() const { return _periodPreset; }
    const std::optional<QDateTime>& customFrom() const { return _customFrom; }
    const std::optional<QDateTime>& customTo() const { return _customTo; }
    const std::optional<SupplierModel>& filterSupplier() const { return _filterSupplier; }

    QCoro::Task<> loadEntries(bool reload = false);
    QCoro::Task<> loadNextPage();
    // None of these reloads: the list follows on "Filtrar" or a reload.
    void setPeriodPreset(const QString& preset);
    void setCustomFrom(std::optional<QDateTime> from);
    void setCustomTo(std::optional<QDateTime> to);
    void setFilterSupplier(std::optional<SupplierModel> supplier);

    // The draft.
    const std::optional<SupplierModel>& draftSupplier() const { return _draftSupplier; }
    const QList<ManualEntryLine>& draftLines() const { return _draftLines; }
    bool isSubmitting() const { return _isSubmitting; }
    const std::optional<qint64>& editingEntryId() const { return _editingEntryId; }
    // None when no search result is to be shown.
    const std::optional<QList<StockItem>>& searchResults() const { return _searchResults; }
    bool isSearching() const { return _isSearching; }
    // The units times their cost over the lines; other costs are not part of it.
    double draftTotal() const;

    void setDraftSupplier(SupplierModel supplier);
    // The first 25 foods matching the text; an empty text shows no results. Only the answer to
    // the newest search is kept.
    QCoro::Task<> searchProducts(QString text);
    void clearSearch();
    // A product already in the draft gets the new quantity and cost, keeping its other costs and
    // sale price; another is added at the end with its own price as the sale price.
    void addLine(StockItem product, qint64 quantity, double unitCost);
    void removeLine(qint64 itemId);
    // Changes the line of a product in place (its other costs, sale price, ...) and tells the
    // screens; nothing for a product not in the draft.
    void editLine(qint64 itemId, const std::function<void(ManualEntryLine&)>& change);
    // Every line's last cost paid in another receipt; a failure changes nothing.
    QCoro::Task<> loadPreviousCosts();
    // A receipt into the draft, to be edited; none, or the text that says why not.
    QCoro::Task<std::optional<QString>> loadEntryForEdit(qint64 id);
    // The draft sent as a new receipt or as the changes to the one edited; none, or why not.
    QCoro::Task<std::optional<QString>> submitDraft();
    void clearDraft();
    QCoro::Task<std::optional<QString>> deleteEntry(qint64 id);
    // Makes the product and finds it in the foods' stock list (the newest of equal names).
    QCoro::Task<StockResult<StockItem>> createProduct(QuickProduct product);

private:
    void applyPreset(const QString& preset);
    void dropSearch();
    Json draftItems() const;

    StockServiceInterface& _service;
    std::optional<QList<EntryBatchModel>> _entries;
    bool _isLoading = false;
    bool _isLoadingMore = false;
    int _currentPage = 1;
    qint64 _totalSize = 0;
    QString _periodPreset;
    std::optional<QDateTime> _customFrom;
    std::optional<QDateTime> _customTo;
    std::optional<SupplierModel> _filterSupplier;
    std::optional<SupplierModel> _draftSupplier;
    QList<ManualEntryLine> _draftLines;
    bool _isSubmitting = false;
    std::optional<qint64> _editingEntryId;
    std::optional<QList<StockItem>> _searchResults;
    bool _isSearching = false;
    quint64 _searchSerial = 0;
};
