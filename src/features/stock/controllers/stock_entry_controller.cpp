/*
 * Holds what the stock entry screen works with: products and suppliers to choose from, a single
 * manual entry, and the import of an invoice file. An import goes in two steps, since parseXml
 * stores the preview whose id confirmImport then needs. Product loads and file reads carry a run
 * number, so an answer overtaken by a newer call changes no state. Screens are notified when a
 * flag is raised and again when the result is in.
 */
#include "features/stock/controllers/stock_entry_controller.h"

#include <QSet>

#include <vector>

#include "features/stock/domain/services/stock_service_interface.h"
#include "util/app_logger.h"

namespace {

const QString entryFoodType = QStringLiteral("food");

// The platform's wording in front of an error's text, said once.
QString withoutExceptionPrefix(QString text) {
    // The text may stand anywhere and only its first occurrence goes; 11 is its length. "Erro:
    // Exception: falhou" becomes "Erro: falhou".
    const qsizetype at = text.indexOf(QStringLiteral("Exception: "));
    if (at >= 0) text.remove(at, 11);
    return text;
}

}  // namespace

StockEntryController::StockEntryController(StockServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

StockEntryController::~StockEntryController() = default;

QCoro::Task<> StockEntryController::loadProducts() {
    // Taken before the first wait and compared after the last one, so each call knows whether a
    // newer load has started.
    const int run = ++_productsRun;
    _isLoadingProducts = true;
    notify();
    std::optional<StockListModel> first =
        co_await _service.getStockList(entryFoodType, 1, std::nullopt);
    // Stays none if the first page fails, which also drops a list loaded earlier.
    std::optional<QList<StockItem>> products;
    if (first) {
        QList<StockItem> all = std::move(first->stockItems);
        // Ids already in the list, so a product repeated on a later page is added once.
        QSet<qint64> held;
        for (const StockItem& item : all) held.insert(item.itemId);
        // The later pages are asked for together (the client runs four at a time) and joined in
        // order; a back end that ignores the offset sends the first page again, which adds
        // nothing.
        const qint64 total = first->totalSize;
        // Rounds up: a total of 51 gives 75 / 25 = 3 pages, 50 gives 74 / 25 = 2, and 25 or less
        // leaves nothing to ask for after page 1.
        const qint64 pages = (total + productPageSize - 1) / productPageSize;
        std::vector<QCoro::Task<std::optional<StockListModel>>> later;
        // An empty first page ends the load there, whatever the total says.
        if (!all.isEmpty())
            for (qint64 page = 2; page <= pages; ++page)
                later.push_back(_service.getStockList(entryFoodType, int(page), std::nullopt));
        bool complete = true;
        for (auto& task : later) {
            std::optional<StockListModel> next = co_await std::move(task);
            // After a failed or empty page the remaining tasks are still awaited but their items
            // are dropped, so the list ends at the last page before the gap instead of skipping
            // over it.
            if (!complete) continue;
            if (!next || next->stockItems.isEmpty()) {
                complete = false;
                continue;
            }
            for (StockItem& item : next->stockItems)
                if (!held.contains(item.itemId)) {
                    held.insert(item.itemId);
                    all.append(std::move(item));
                }
        }
        if (!complete)
            AppLogger::instance().log(LogCategory::api,
                                      QStringLiteral("produtos da entrada de estoque"),
                                      QStringLiteral("página seguinte falhou; %1 de %2 produtos")
                                          .arg(all.size())
                                          .arg(total),
                                      LogLevel::warning);
        products = std::move(all);
    }
    // Only the latest load decides: an older one answering later would put back an old list.
    if (run != _productsRun) co_return;
    // Only the latest run gets here, so the loading flag stays set while a newer load is still
    // under way.
    _products = std::move(products);
    _isLoadingProducts = false;
    notify();
}

QCoro::Task<> StockEntryController::loadSuppliers(std::optional<QString> search) {
    _isLoadingSuppliers = true;
    notify();
    StockResult<QList<SupplierModel>> answer = co_await _service.getSuppliers(std::move(search));
    _suppliers = std::move(answer.value);
    _isLoadingSuppliers = false;
    notify();
}

// Returns the service's answer unchanged, error included. If no supplier list was loaded, the new
// supplier becomes a list of one; after a failure the list is untouched and nobody is notified.
QCoro::Task<StockResult<SupplierModel>> StockEntryController::createSupplier(NewSupplier supplier) {
    StockResult<SupplierModel> answer = co_await _service.createSupplier(std::move(supplier));
    if (answer.value) {
        QList<SupplierModel> grown = _suppliers.value_or(QList<SupplierModel>());
        grown.append(*answer.value);
        _suppliers = std::move(grown);
        notify();
    }
    co_return answer;
}

// Shares its submitting flag with confirmImport. The products held here are not reloaded
// afterwards.
QCoro::Task<std::optional<QString>> StockEntryController::manualEntry(qint64 productId,
                                                                      qint64 quantity,
                                                                      qint64 supplierId,
                                                                      double unitCost) {
    _isSubmitting = true;
    notify();
    std::optional<QString> error =
        co_await _service.manualEntry(productId, quantity, supplierId, unitCost);
    _isSubmitting = false;
    notify();
    co_return error;
}

QCoro::Task<std::optional<QString>> StockEntryController::parseXml(QString path) {
    const int run = ++_parseRun;
    _isParsing = true;
    // Dropped before the wait, so the earlier import cannot be confirmed while the new file is
    // being read, and a failed read leaves no preview.
    _preview.reset();
    notify();
    StockResult<FiscalPurchaseImportPreviewModel> answer =
        co_await _service.parseFiscalImportXml(std::move(path));
    std::optional<QString> error;
    if (answer.error) error = withoutExceptionPrefix(*answer.error);
    // A file picked again while the first was being read: the last one picked is the import.
    if (run != _parseRun) co_return error;
    _isParsing = false;
    if (answer.value) _preview = std::move(answer.value);
    notify();
    co_return error;
}

QCoro::Task<std::optional<QString>> StockEntryController::confirmImport(
    QList<FiscalImportConfirmItem> items) {
    if (!_preview) co_return noPendingImport;
    // Copied before the wait, because the preview may be cleared or replaced until the answer
    // comes; the copy also tells below whether it is still the same import.
    const qint64 importId = _preview->importId;
    _isSubmitting = true;
    notify();
    std::optional<QString> error =
        co_await _service.confirmFiscalImport(importId, std::move(items));
    _isSubmitting = false;
    // Another file read meanwhile is a new import: only the one confirmed is dropped.
    if (!error && _preview && _preview->importId == importId) _preview.reset();
    notify();
    co_return error;
}

void StockEntryController::clearPreview() {
    _preview.reset();
    notify();
}
