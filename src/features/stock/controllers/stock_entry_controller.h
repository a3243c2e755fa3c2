#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/stock/domain/models/fiscal_import_preview.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/domain/models/stock_result.h"
#include "features/stock/domain/models/supplier_model.h"

class StockServiceInterface;

// The stock entry screen's state, kept for the process: the menu's foods offered for an entry,
// the suppliers, the single entry and the pending import of a purchase invoice. The commands
// answer none on success, else the text to show.
class StockEntryController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockEntryController)

public:
    explicit StockEntryController(StockServiceInterface& service, QObject* parent = nullptr);
    ~StockEntryController() override;

    // None until loaded, and after a failed load (the screens then offer no product).
    const std::optional<QList<StockItem>>& products() const { return _products; }
    bool isLoadingProducts() const { return _isLoadingProducts; }
    // None until loaded, and after a failed load (the screens show it as empty).
    const std::optional<QList<SupplierModel>>& suppliers() const { return _suppliers; }
    bool isLoadingSuppliers() const { return _isLoadingSuppliers; }
    // Set while a single entry or an import's confirmation is on its way.
    bool isSubmitting() const { return _isSubmitting; }
    const std::optional<FiscalPurchaseImportPreviewModel>& preview() const { return _preview; }
    bool isParsing() const { return _isParsing; }

    // Every food of the stock list, page after page while the server's total says more remain,
    // in the server's order. A later page that fails keeps the pages read before it.
    QCoro::Task<> loadProducts();
    // The first 100 suppliers matching the search; the failure's text is not shown.
    QCoro::Task<> loadSuppliers(std::optional<QString> search = std::nullopt);
    // A supplier the back end made joins the end of the list.
    QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier);

    QCoro::Task<std::optional<QString>> manualEntry(qint64 productId, qint64 quantity,
                                                    qint64 supplierId, double unitCost);
    // Drops the pending preview at once and sends the file; the answer becomes the preview.
    QCoro::Task<std::optional<QString>> parseXml(QString path);
    // Books the items under the pending import; a refusal keeps the preview for another try.
    QCoro::Task<std::optional<QString>> confirmImport(QList<FiscalImportConfirmItem> items);
    void clearPreview();

    static inline const QString noPendingImport = QStringLiteral("Nenhuma importação pendente.");
    static constexpr int productPageSize = 25;

private:
    StockServiceInterface& _service;
    std::optional<QList<StockItem>> _products;
    bool _isLoadingProducts = false;
    int _productsRun = 0;
    std::optional<QList<SupplierModel>> _suppliers;
    bool _isLoadingSuppliers = false;
    bool _isSubmitting = false;
    std::optional<FiscalPurchaseImportPreviewModel> _preview;
    bool _isParsing = false;
    int _parseRun = 0;
};
