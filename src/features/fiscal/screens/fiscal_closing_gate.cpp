/*
 * Decides, before a table closes, whether the user must first be asked about products that lack
 * fiscal data. The settings, the catalogue and the order lines go through
 * fiscalProductsToComplete, and the dialog opens only if that gives a list. The pickers built here
 * let the dialog open the code pages.
 */
#include "features/fiscal/screens/fiscal_closing_gate.h"

#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/ncm_verification_service_interface.h"
#include "features/fiscal/helpers/fiscal_closing_check.h"
#include "features/fiscal/screens/fiscal_code_picker_screen.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "features/fiscal/widgets/fiscal_missing_data_dialog.h"
#include "features/restaurant/controllers/restaurant_controller.h"

FiscalPickers fiscalScreenPickers() {
    FiscalPickers pickers;
    pickers.pickNcm = [] { return NcmLookupScreen::open(true); };
    pickers.pickCode = [](QString title, QList<FiscalCodeOption> options,
                          std::optional<QString> current) {
        return FiscalCodePickerScreen::pick(std::move(title), std::move(options),
                                            std::move(current));
    };
    return pickers;
}

QCoro::Task<bool> confirmFiscalDataBeforeClosing(FiscalClosingGateDeps deps,
                                                 QList<std::shared_ptr<TableOrderItem>> lines) {
    // Points into the catalogue's own list and is read only before the wait below, so a reload
    // during the dialog cannot affect it.
    const QList<Product>* products =
        deps.catalogue && deps.catalogue->productList() ? &*deps.catalogue->productList() : nullptr;
    std::optional<QList<Product>> missing =
        fiscalProductsToComplete(deps.fiscal ? &deps.fiscal->settings() : nullptr, products, lines);
    // No list means nothing to ask, and the closing goes on at once.
    if (!missing) co_return true;
    auto listed = std::make_shared<QList<Product>>(std::move(*missing));
    QCoro::Task<std::optional<FiscalMissingDataAction>> asking =
        showFiscalMissingDataDialog(listed, deps.verification, fiscalScreenPickers());
    const std::optional<FiscalMissingDataAction> action = co_await std::move(asking);
    // Which action was chosen makes no difference here: any of them gives true, and a dialog that
    // ends without one gives false.
    co_return action.has_value();
}
