#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/stock/domain/models/stock_result.h"
#include "features/stock/domain/models/supplier_model.h"

class StockServiceInterface;

// The goods receipts' supplier list: loaded, searched and grown by each supplier created here.
class StockEntryController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockEntryController)

public:
    explicit StockEntryController(StockServiceInterface& service, QObject* parent = nullptr);
    ~StockEntryController() override;

    // None until loaded, and after a failed load (the screens show it as empty).
    const std::optional<QList<SupplierModel>>& suppliers() const { return _suppliers; }
    bool isLoadingSuppliers() const { return _isLoadingSuppliers; }

    // The first 100 suppliers matching the search; the failure's text is not shown.
    QCoro::Task<> loadSuppliers(std::optional<QString> search = std::nullopt);
    // A supplier the back end made joins the end of the list.
    QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier);

private:
    StockServiceInterface& _service;
    std::optional<QList<SupplierModel>> _suppliers;
    bool _isLoadingSuppliers = false;
};
