/*
 * Keeps the paged list of goods receipts and one draft receipt that is edited locally before it is
 * sent. The list is fetched through loadEntries, which turns the filters into a query and replaces
 * or extends the held pages; the filter setters only change state. Draft lines come from addLine
 * or loadEntryForEdit and are found by product id. They leave through submitDraft, which on
 * success clears the draft and reloads the list.
 */
#include "features/stock/controllers/manual_entry_controller.h"

#include <algorithm>

#include "features/stock/domain/services/stock_service_interface.h"
#include "features/stock/helpers/stock_period.h"
#include "util/clock.h"
#include "util/json.h"

namespace {

const QString entryFoods = QStringLiteral("food");

// Maps a label to the preset at the same position, so presets() must keep the order of
// StockPeriodPreset. "1M" is at index 2 and becomes the preset with value 2; an unknown label
// gives none.
std::optional<StockPeriodPreset> entryPreset(const QString& name) {
    static const QStringList names = ManualEntryController::presets();
    const qsizetype at = names.indexOf(name);
    if (at < 0) return std::nullopt;
    return static_cast<StockPeriodPreset>(at);
}

// A line of a receipt loaded for editing, with the product as the stock list would give it.
ManualEntryLine entryLineOf(const EntryItemModel& item) {
    ManualEntryLine line;
    line.product.itemId = item.productId;
    line.product.itemType = entryFoods;
    line.product.name = item.productName;
    line.product.stockType = item.stockType;
    line.product.availableStock = item.availableStock;
    // Only unlimited stock keeps its own status; other stock types enter the draft as in stock,
    // whatever availableStock holds.
    line.product.stockStatus =
        item.stockType == StockStatus::unlimited ? StockStatus::unlimited : StockStatus::inStock;
    line.product.image = item.image;
    line.product.price = item.productPrice;
    line.quantity = item.quantity;
    line.unitCost = item.unitPrice;
    // A sale price that is missing, 0 or negative falls back to the product's price: 0 with a
    // product price of 12 gives 12, while 15 stays 15.
    line.salePrice = item.salePrice && *item.salePrice > 0 ? item.salePrice : item.productPrice;
    return line;
}

}  // namespace

const QStringList& ManualEntryController::presets() {
    static const QStringList all{QStringLiteral("Hoje"), QStringLiteral("7D"),
                                 QStringLiteral("1M"),   QStringLiteral("3M"),
                                 QStringLiteral("6M"),   QStringLiteral("1A")};
    return all;
}

ManualEntryController::ManualEntryController(StockServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {
    applyPreset(QStringLiteral("3M"));
}

ManualEntryController::~ManualEntryController() = default;

// Does not notify, so the constructor can use it and setPeriodPreset notifies once. The clock is
// read a single time so that both ends of the period rest on the same moment. An unknown name
// leaves the start date unchanged.
void ManualEntryController::applyPreset(const QString& preset) {
    const QDateTime now = Clock::now();
    _periodPreset = preset;
    _customTo = StockPeriod::end(now);
    if (const std::optional<StockPeriodPreset> known = entryPreset(preset))
        _customFrom = StockPeriod::start(*known, now);
}

QCoro::Task<> ManualEntryController::loadEntries(bool reload) {
    if (reload) _currentPage = 1;
    // The full loading state is for a list that has never been filled; a reload keeps the held
    // entries in place until the answer replaces them.
    _isLoading = !_entries.has_value();
    notify();
    std::optional<qint64> supplierId;
    if (_filterSupplier) supplierId = _filterSupplier->id;
    // Copied before the await because _currentPage may move while the request runs; the answer is
    // judged by the page that was asked for.
    const int page = _currentPage;
    std::optional<EntryBatchListModel> answer = co_await _service.getManualEntries(
        StockPeriod::queryText(_customFrom), page, supplierId, StockPeriod::queryText(_customTo));
    if (answer) {
        _totalSize = answer->totalSize;
        // Page 1 replaces the list and later pages extend it: with 25 entries held, a second page
        // of 10 makes 35.
        if (page == 1 || !_entries)
            _entries = std::move(answer->entries);
        else
            _entries->append(answer->entries);
    } else if (!_entries) {
        // A failed first load ends as an empty list instead of none; a later failure keeps the
        // entries already held.
        _entries = QList<EntryBatchModel>();
    }
    _isLoading = false;
    _isLoadingMore = false;
    notify();
}

QCoro::Task<> ManualEntryController::loadNextPage() {
    const qsizetype held = _entries ? _entries->size() : 0;
    // Stops while a first load or another page is under way, and once the held entries reach the
    // total. Before the first answer both counts are 0, so 0 >= 0 stops it too.
    if (_isLoadingMore || _isLoading || held >= _totalSize) co_return;
    _isLoadingMore = true;
    ++_currentPage;
    notify();
    co_await loadEntries();
}

void ManualEntryController::setPeriodPreset(const QString& preset) {
    applyPreset(preset);
    notify();
}

void ManualEntryController::setCustomFrom(std::optional<QDateTime> from) {
    _customFrom = std::move(from);
    // A date set by hand belongs to no preset, so the label is emptied.
    _periodPreset.clear();
    notify();
}

void ManualEntryController::setCustomTo(std::optional<QDateTime> to) {
    _customTo = std::move(to);
    _periodPreset.clear();
    notify();
}

void ManualEntryController::setFilterSupplier(std::optional<SupplierModel> supplier) {
    _filterSupplier = std::move(supplier);
    notify();
}

double ManualEntryController::draftTotal() const {
    double total = 0;
    for (const ManualEntryLine& line : _draftLines) total += line.subtotal();
    return total;
}

void ManualEntryController::setDraftSupplier(SupplierModel supplier) {
    _draftSupplier = std::move(supplier);
    notify();
}

QCoro::Task<> ManualEntryController::searchProducts(QString text) {
    const QString trimmed = text.trimmed();
    // The serial is taken before the check for empty text, so emptying the field also makes an
    // answer still on its way out of date.
    const quint64 search = ++_searchSerial;
    if (trimmed.isEmpty()) {
        _searchResults.reset();
        _isSearching = false;
        notify();
        co_return;
    }
    _isSearching = true;
    notify();
    std::optional<StockListModel> page = co_await _service.getStockList(entryFoods, 1, trimmed);
    // Typing fast must not leave the products of an earlier text under the newer one.
    if (search != _searchSerial) co_return;
    // A failed search gives none, not an empty list, which keeps it apart from a search that found
    // nothing.
    if (page)
        _searchResults = std::move(page->stockItems);
    else
        _searchResults.reset();
    _isSearching = false;
    notify();
}

void ManualEntryController::clearSearch() {
    dropSearch();
    notify();
}

// Separate from clearSearch so that clearDraft can drop the search as part of its own reset and
// notify once.
void ManualEntryController::dropSearch() {
    // A search still under way answers into nothing.
    ++_searchSerial;
    _isSearching = false;
    _searchResults.reset();
}

void ManualEntryController::addLine(StockItem product, qint64 quantity, double unitCost) {
    for (ManualEntryLine& line : _draftLines) {
        if (line.product.itemId != product.itemId) continue;
        line.quantity = quantity;
        line.unitCost = unitCost;
        notify();
        return;
    }
    ManualEntryLine line;
    // The price must be read before product is moved into the line.
    line.salePrice = product.price;
    line.product = std::move(product);
    line.quantity = quantity;
    line.unitCost = unitCost;
    _draftLines.append(std::move(line));
    notify();
}

void ManualEntryController::removeLine(qint64 itemId) {
    _draftLines.removeIf(
        [itemId](const ManualEntryLine& line) { return line.product.itemId == itemId; });
    notify();
}

void ManualEntryController::editLine(qint64 itemId,
                                     const std::function<void(ManualEntryLine&)>& change) {
    for (ManualEntryLine& line : _draftLines) {
        if (line.product.itemId != itemId) continue;
        // The callback gets the held line itself, so it must not add or remove draft lines: that
        // could invalidate the reference it is working on.
        change(line);
        notify();
        return;
    }
}

QCoro::Task<> ManualEntryController::loadPreviousCosts() {
    if (_draftLines.isEmpty()) co_return;
    QList<qint64> ids;
    // Each product is asked for once, even if several lines carry the same id.
    for (const ManualEntryLine& line : _draftLines)
        if (!ids.contains(line.product.itemId)) ids.append(line.product.itemId);
    const StockResult<StockLastCosts> answer =
        co_await _service.getManualEntryLastCosts(_editingEntryId, ids);
    // A failure keeps the earlier costs, whereas an answer that lacks a product sets that line's
    // previous cost to none.
    if (!answer.value) co_return;
    // The lines may have changed while the answer came: each takes its own product's cost.
    for (ManualEntryLine& line : _draftLines)
        line.previousCost = answer.value->value(line.product.itemId, std::nullopt);
    notify();
}

QCoro::Task<std::optional<QString>> ManualEntryController::loadEntryForEdit(qint64 id) {
    notify();
    StockResult<EntryBatchDetailModel> answer = co_await _service.getManualEntryDetail(id);
    // Checked before the draft is touched, so a failed load leaves the former draft whole. The
    // service's own text is preferred; the general one covers an answer with neither error nor
    // value.
    if (answer.error || !answer.value) {
        notify();
        co_return answer.error.value_or(
            QStringLiteral("Não foi possível carregar os itens desta entrada."));
    }
    const EntryBatchDetailModel& detail = *answer.value;
    _draftLines.clear();
    _editingEntryId = detail.id;
    _draftSupplier.reset();
    if (detail.supplierId) {
        // Only the id and name are filled in from the receipt; the supplier's other fields keep
        // their defaults.
        SupplierModel supplier;
        supplier.id = *detail.supplierId;
        supplier.name = detail.supplierName;
        _draftSupplier = supplier;
    }
    for (const EntryItemModel& item : detail.items) _draftLines.append(entryLineOf(item));
    notify();
    co_return std::nullopt;
}

Json ManualEntryController::draftItems() const {
    Json items = Json::array();
    for (const ManualEntryLine& line : _draftLines) items.push_back(line.toItemJson());
    return items;
}

QCoro::Task<std::optional<QString>> ManualEntryController::submitDraft() {
    if (!_draftSupplier) co_return QStringLiteral("Selecione um fornecedor.");
    if (_draftLines.isEmpty()) co_return QStringLiteral("Adicione ao menos um produto.");
    _isSubmitting = true;
    notify();
    const qint64 supplierId = _draftSupplier->id;
    // The edited id decides the call: with one set the draft updates that receipt, without one it
    // creates a new receipt.
    const std::optional<qint64> editing = _editingEntryId;
    const std::optional<QString> error =
        editing ? co_await _service.updateManualEntry(*editing, draftItems(), supplierId)
                : co_await _service.manualEntryBatch(draftItems(), supplierId);
    _isSubmitting = false;
    // The draft stays as it is on failure, so it can be corrected and sent again.
    if (error) {
        notify();
        co_return error;
    }
    // Clearing comes before the reload, so the draft is already empty while the list is fetched.
    // The outcome of the reload does not alter the result, since the receipt has been accepted by
    // then.
    clearDraft();
    co_await loadEntries(true);
    co_return std::nullopt;
}

void ManualEntryController::clearDraft() {
    _draftLines.clear();
    _draftSupplier.reset();
    dropSearch();
    // Left set, this id would make the next draft go out as a change to the old receipt.
    _editingEntryId.reset();
    notify();
}

QCoro::Task<std::optional<QString>> ManualEntryController::deleteEntry(qint64 id) {
    const std::optional<QString> error = co_await _service.deleteManualEntry(id);
    // The reload starts again at page 1, so further pages held before are dropped.
    if (!error) co_await loadEntries(true);
    co_return error;
}

QCoro::Task<StockResult<StockItem>> ManualEntryController::createProduct(QuickProduct product) {
    // Copied because product is moved into the request, while the name is needed afterwards. The
    // service reports only an error or none, so the new item has to be found by searching for it.
    const QString name = product.name;
    if (const std::optional<QString> error = co_await _service.createProduct(std::move(product)))
        co_return StockResult<StockItem>::failure(*error);
    const std::optional<StockListModel> page = co_await _service.getStockList(entryFoods, 1, name);
    const QList<StockItem> found = page ? page->stockItems : QList<StockItem>();
    const QString wanted = name.trimmed().toLower();
    std::optional<StockItem> newest;
    // Among names equal after trimming and lowercasing, the highest id counts as the newest: of
    // two items named "Arroz" with ids 40 and 57, 57 is taken.
    for (const StockItem& item : found)
        if (item.name.trimmed().toLower() == wanted && (!newest || item.itemId > newest->itemId))
            newest = item;
    if (!newest && !found.isEmpty()) newest = found.first();
    // The product has been created by now, so the text sends the user to the search instead of
    // reporting a failed creation.
    if (!newest)
        co_return StockResult<StockItem>::failure(QStringLiteral(
            "Produto criado, mas não foi possível localizá-lo na lista. Busque pelo nome."));
    co_return StockResult<StockItem>::success(*newest);
}
