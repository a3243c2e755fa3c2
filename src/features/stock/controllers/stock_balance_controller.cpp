/*
 * Holds the paged list of stock balances and the draft of a count being made or edited. Listing
 * runs through StockPages, which hands out a request and takes its answer back; the filter setters
 * leave fetching to getBalances. A draft is filled by hand or by loadBalanceForEditing and can be
 * completed with findUncountedProducts and zeroOutProducts. It is then summed up by loadPreview
 * and sent by submitBalance, which clears it on success.
 */
#include "features/stock/controllers/stock_balance_controller.h"

#include <QSet>

#include "features/stock/domain/services/stock_balance_service_interface.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/helpers/stock_period.h"
#include "util/clock.h"
#include "util/filter_set.h"

namespace {

// Works by position, so presetKeys() must keep the order of StockPeriodPreset: "3m" at index 3
// becomes the preset with value 3, and an unlisted key gives none.
std::optional<StockPeriodPreset> balancePreset(const QString& key) {
    const qsizetype at = StockBalanceController::presetKeys().indexOf(key);
    if (at < 0) return std::nullopt;
    return static_cast<StockPeriodPreset>(at);
}

// Other item types are left out because the ids are compared with those of catalogue products, and
// an item of another type could bear the same number.
QSet<qint64> countedFoodIds(const QList<StockBalanceDraftItem>& items) {
    QSet<qint64> ids;
    for (const StockBalanceDraftItem& item : items)
        if (item.itemType == stockBalanceFood) ids.insert(item.itemId);
    return ids;
}

}  // namespace

const QStringList& StockBalanceController::presetKeys() {
    static const QStringList keys{QStringLiteral("hoje"), QStringLiteral("7d"),
                                  QStringLiteral("1m"),   QStringLiteral("3m"),
                                  QStringLiteral("6m"),   QStringLiteral("1a")};
    return keys;
}

QString StockBalanceController::groupsLabel(qsizetype count) {
    // No selected group means all of them: 0 gives the label for all groups, 3 gives "3 grupo(s)
    // selecionado(s)".
    if (count == 0) return stockBalanceAllGroups;
    return QString::number(count) + QStringLiteral(" grupo(s) selecionado(s)");
}

StockBalanceController::StockBalanceController(StockBalanceServiceInterface& service,
                                               StockCategoryNamesHelper& names, QObject* parent)
    : Controller(parent), _service(service), _names(names) {}

StockBalanceController::~StockBalanceController() = default;

QCoro::Task<> StockBalanceController::getBalances(bool reload) {
    if (reload) {
        _list.reset();
        notify();
    }
    const std::optional<StockPages<StockBalanceListItem>::Request> request = _list.begin();
    // Without a request from begin there is nothing to fetch now.
    if (!request) co_return;
    notify();
    std::optional<QStringList> statuses;
    // With exactly two statuses chosen the service gets none in place of a list. One chosen status
    // goes out as a list of one, and an empty filter as an empty list.
    if (_statusFilter.size() != 2) statuses = _statusFilter;
    std::optional<StockBalanceListModel> page =
        co_await _service.getBalances(_dateFrom, _dateTo, request->page, statuses);
    const qint64 total = page ? page->totalSize : 0;
    std::optional<QList<StockBalanceListItem>> items;
    if (page) items = std::move(page->balances);
    // The request goes back with its answer so that the two can be matched. A failed page is
    // handed over as no items with a total of 0.
    if (_list.finish(*request, std::move(items), total)) notify();
}

QCoro::Task<> StockBalanceController::loadNextPage() {
    if (_list.advance()) co_await getBalances();
}

void StockBalanceController::setPeriodPreset(const QString& key) {
    // One clock reading serves both ends of the period. An unknown key leaves the start date
    // unchanged.
    const QDateTime now = Clock::now();
    if (const std::optional<StockPeriodPreset> preset = balancePreset(key))
        _dateFrom = StockPeriod::start(*preset, now);
    _dateTo = StockPeriod::end(now);
    _selectedPreset = key;
    notify();
}

void StockBalanceController::setCustomDateFrom(std::optional<QDateTime> date) {
    _dateFrom = std::move(date);
    // A date set by hand belongs to no preset, so the selection is dropped.
    _selectedPreset.reset();
    notify();
}

void StockBalanceController::setCustomDateTo(std::optional<QDateTime> date) {
    _dateTo = std::move(date);
    _selectedPreset.reset();
    notify();
}

void StockBalanceController::toggleStatusFilter(const QString& status) {
    FilterSet::toggle(_statusFilter, status);
    notify();
}

void StockBalanceController::clearDraft() {
    _draftItems.clear();
    // An empty selection stands for all groups, so the label must be reset along with it.
    _selectedCategoryIds = QList<qint64>();
    _categoriesLabel = stockBalanceAllGroups;
    // Left set, this id would turn the next submit into an update of the old balance.
    _editingBalanceId.reset();
    _preview.reset();
    notify();
}

void StockBalanceController::addDraftItem(StockBalanceDraftItem item) {
    // The held entry for the same item goes first, so counting it again replaces the amount and
    // moves it to the end instead of listing it twice.
    _draftItems.removeIf(
        [&item](const StockBalanceDraftItem& held) { return held.sameItem(item); });
    _draftItems.append(std::move(item));
    notify();
}

void StockBalanceController::removeDraftItem(int position) {
    if (position < 0 || position >= _draftItems.size()) return;
    _draftItems.removeAt(position);
    notify();
}

void StockBalanceController::setSelectedCategories(QList<qint64> ids, QString label) {
    _selectedCategoryIds = std::move(ids);
    _categoriesLabel = std::move(label);
    notify();
}

QCoro::Task<std::optional<QString>> StockBalanceController::loadBalanceForEditing(qint64 id) {
    const std::optional<StockBalanceDetail> detail = co_await _service.getBalanceDetail(id);
    // Both refusals come before any member changes, so the current draft survives them.
    if (!detail) co_return QStringLiteral("Não foi possível carregar este balanço.");
    if (detail->status != StockBalanceStatus::pending)
        co_return QStringLiteral("Este balanço já foi finalizado e não pode mais ser alterado.");
    _editingBalanceId = id;
    // A preview worked out from the former draft would not match the items loaded here.
    _preview.reset();
    _selectedCategoryIds = detail->categoryIds;
    _categoriesLabel = groupsLabel(detail->categoryIds.size());
    _draftItems.clear();
    _draftItems.reserve(detail->items.size());
    for (const StockBalanceItemResult& line : detail->items)
        _draftItems.append({line.itemType, line.itemId, line.name, line.unit, line.stockCounted});
    notify();
    co_return std::nullopt;
}

// Previews the counted items together with the eligible foods not yet counted, entered at 0, and
// returns only the lines of the latter. With foods 1, 2 and 3 eligible and 1 counted, the preview
// covers all three and the lines of 2 and 3 come back. The draft itself is not changed.
QCoro::Task<QList<StockBalanceItemResult>> StockBalanceController::findUncountedProducts() {
    const StockProductsById products = co_await _names.loadProductById();
    // Read after the await: the draft may have changed while the catalogue loaded.
    const QList<StockBalanceDraftItem> counted = _draftItems;
    const QList<qint64> groups = _selectedCategoryIds;
    const QSet<qint64> countedIds = countedFoodIds(counted);
    QList<StockBalanceDraftItem> items = counted;
    for (qint64 id : products.ids()) {
        if (countedIds.contains(id)) continue;
        const Product& product = *products.find(id);
        if (product.stockType == QLatin1String("unlimited")) continue;
        // When groups are selected, a product whose group cannot be resolved is skipped; with none
        // selected, the group does not matter.
        if (!groups.isEmpty()) {
            const std::optional<qint64> group = resolveGroupId(product);
            if (!group || !groups.contains(*group)) continue;
        }
        items.append(
            {stockBalanceFood, id, product.name.value_or(QString()), QStringLiteral("UN"), 0});
    }
    // Nothing was added to the counted items, so the request is spared.
    if (items.size() == counted.size()) co_return QList<StockBalanceItemResult>();
    const std::optional<StockBalanceDetail> answer =
        co_await _service.previewBalance(groups, std::move(items));
    QList<StockBalanceItemResult> uncounted;
    if (!answer) co_return uncounted;
    // The answer covers the counted items too, so they are filtered out again by the ids gathered
    // before the request.
    for (const StockBalanceItemResult& line : answer->items)
        if (line.itemType == stockBalanceFood && !countedIds.contains(line.itemId))
            uncounted.append(line);
    co_return uncounted;
}

void StockBalanceController::zeroOutProducts(const QList<StockBalanceItemResult>& lines) {
    // Goes through addDraftItem, so an item is not listed twice, and the screens are told once per
    // line.
    for (const StockBalanceItemResult& line : lines)
        addDraftItem({line.itemType, line.itemId, line.name, line.unit, 0});
}

QCoro::Task<std::optional<QString>> StockBalanceController::loadPreview() {
    if (_draftItems.isEmpty())
        co_return QStringLiteral("Adicione pelo menos um produto antes de continuar.");
    _isLoadingPreview = true;
    notify();
    std::optional<StockBalanceDetail> answer =
        co_await _service.previewBalance(_selectedCategoryIds, _draftItems);
    _isLoadingPreview = false;
    notify();
    // Returns before _preview is touched, so an earlier summary stays after a failure.
    if (!answer)
        co_return QStringLiteral("Não foi possível calcular o resumo do balanço. Tente novamente.");
    _preview = std::move(answer);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> StockBalanceController::submitBalance(QString status) {
    _isSubmitting = true;
    notify();
    StockBalanceSaveResult result;
    // The edited id alone decides between changing a balance and saving a new one; the status is
    // passed on as given.
    if (const std::optional<qint64> editing = _editingBalanceId)
        result =
            co_await _service.updateBalance(_selectedCategoryIds, *editing, _draftItems, status);
    else
        result = co_await _service.saveBalance(_selectedCategoryIds, _draftItems, status);
    _isSubmitting = false;
    notify();
    // A failed save keeps the draft and the edited id, so sending again repeats the same kind of
    // call.
    if (!result.succeeded()) co_return result.error;
    clearDraft();
    co_return std::nullopt;
}

QCoro::Task<std::optional<StockBalanceDetail>> StockBalanceController::openBalanceDetail(
    qint64 id) {
    // The detail goes straight to the caller; neither the draft nor the list is touched.
    co_return co_await _service.getBalanceDetail(id);
}

void StockBalanceController::setProcessing(bool value) {
    _isProcessing = value;
    notify();
}

// Processing ends on success and failure alike. The held list is not reloaded, so a caller that
// wants to show the new state must call getBalances.
QCoro::Task<std::optional<QString>> StockBalanceController::finalizeExistingBalance(qint64 id) {
    setProcessing(true);
    const std::optional<QString> error = co_await _service.finalizeBalance(id);
    setProcessing(false);
    co_return error;
}

// Like finalizing, this leaves the held list as it is, so the deleted balance stays in it until
// the next reload.
QCoro::Task<std::optional<QString>> StockBalanceController::deleteExistingBalance(qint64 id) {
    setProcessing(true);
    const std::optional<QString> error = co_await _service.deleteBalance(id);
    setProcessing(false);
    co_return error;
}
