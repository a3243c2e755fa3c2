#include "features/stock/controllers/stock_entry_controller.h"

#include "features/stock/domain/services/stock_service_interface.h"

StockEntryController::StockEntryController(StockServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

StockEntryController::~StockEntryController() = default;

QCoro::Task<> StockEntryController::loadSuppliers(std::optional<QString> search) {
    _isLoadingSuppliers = true;
    notify();
    StockResult<QList<SupplierModel>> answer = co_await _service.getSuppliers(std::move(search));
    _suppliers = std::move(answer.value);
    _isLoadingSuppliers = false;
    notify();
}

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
