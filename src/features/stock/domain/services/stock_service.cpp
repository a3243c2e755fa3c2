/*
 * Carries the stock, supplier, receipt and invoice import operations from the service interface to
 * a repository. Each method awaits one repository call and returns its answer as it is, with no
 * check, retry or cache of its own. The meaning of an empty optional therefore stays the
 * repository's: for a list it is a read that failed, for a command it is success.
 */
#include "features/stock/domain/services/stock_service.h"

#include "features/stock/domain/repositories/stock_repository_interface.h"

// The repository is borrowed, so it has to outlive the service and the calls made through it.
StockService::StockService(StockRepositoryInterface& repository) : _repository(repository) {}

StockService::~StockService() = default;

QCoro::Task<std::optional<StockListModel>> StockService::getStockList(
    std::optional<QString> itemType, int page, std::optional<QString> search) {
    // The texts are this coroutine's own copies, so moving them hands them over without another
    // copy; the page is a plain number and is just passed.
    co_return co_await _repository.getStockList(std::move(itemType), page, std::move(search));
}

QCoro::Task<std::optional<StockHistoryModel>> StockService::getStockHistory(int page) {
    co_return co_await _repository.getStockHistory(page);
}

QCoro::Task<StockResult<QList<SupplierModel>>> StockService::getSuppliers(
    std::optional<QString> search) {
    co_return co_await _repository.getSuppliers(std::move(search));
}

QCoro::Task<StockResult<SupplierModel>> StockService::createSupplier(NewSupplier supplier) {
    co_return co_await _repository.createSupplier(std::move(supplier));
}

QCoro::Task<std::optional<EntryBatchListModel>> StockService::getManualEntries(
    std::optional<QString> from, int page, std::optional<qint64> supplierId,
    std::optional<QString> to) {
    // `from` and `to` have the same type and stand apart, with the page and the supplier between
    // them; a swap would still compile.
    co_return co_await _repository.getManualEntries(std::move(from), page, supplierId,
                                                    std::move(to));
}

QCoro::Task<StockResult<EntryBatchDetailModel>> StockService::getManualEntryDetail(qint64 id) {
    co_return co_await _repository.getManualEntryDetail(id);
}

QCoro::Task<std::optional<QString>> StockService::manualEntry(qint64 productId, qint64 quantity,
                                                              qint64 supplierId,
                                                              double unitPrice) {
    // Three of the four arguments are qint64, so the compiler accepts them in a wrong order:
    // product, quantity, supplier.
    co_return co_await _repository.manualEntry(productId, quantity, supplierId, unitPrice);
}

QCoro::Task<std::optional<QString>> StockService::manualEntryBatch(Json items,
                                                                   qint64 supplierId) {
    co_return co_await _repository.manualEntryBatch(std::move(items), supplierId);
}

QCoro::Task<std::optional<QString>> StockService::updateManualEntry(qint64 id, Json items,
                                                                    qint64 supplierId) {
    // The receipt's id comes first and the supplier's last; both are qint64, so only their places
    // tell them apart.
    co_return co_await _repository.updateManualEntry(id, std::move(items), supplierId);
}

QCoro::Task<std::optional<QString>> StockService::deleteManualEntry(qint64 id) {
    co_return co_await _repository.deleteManualEntry(id);
}

QCoro::Task<StockResult<StockLastCosts>> StockService::getManualEntryLastCosts(
    std::optional<qint64> excludeBatchId, QList<qint64> productIds) {
    // A number inside an optional gains nothing from a move, so only the list is moved.
    co_return co_await _repository.getManualEntryLastCosts(excludeBatchId, std::move(productIds));
}

QCoro::Task<std::optional<QString>> StockService::createProduct(QuickProduct product) {
    co_return co_await _repository.createProduct(std::move(product));
}

QCoro::Task<StockResult<FiscalPurchaseImportPreviewModel>> StockService::parseFiscalImportXml(
    QString path) {
    // Awaited once, with no second try here: a failure goes back to the caller as the text in the
    // result.
    co_return co_await _repository.parseFiscalImportXml(std::move(path));
}

QCoro::Task<std::optional<QString>> StockService::confirmFiscalImport(
    qint64 importId, QList<FiscalImportConfirmItem> items) {
    co_return co_await _repository.confirmFiscalImport(importId, std::move(items));
}
