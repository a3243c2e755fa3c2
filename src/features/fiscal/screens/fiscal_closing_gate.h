#pragma once

#include <QList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/fiscal/widgets/fiscal_pickers.h"

class FiscalController;
class NcmVerificationServiceInterface;
class RestaurantController;
struct TableOrderItem;

// What the closing's check reads: the fiscal settings, the catalogue's products, and the NCM
// verification the dialog offers. A missing one reads as nothing to check.
struct FiscalClosingGateDeps final {
    const FiscalController* fiscal = nullptr;
    const RestaurantController* catalogue = nullptr;
    NcmVerificationServiceInterface* verification = nullptr;
};

// The code pickers of the fiscal dialogs: the NCM table in select mode and the tax-code list page.
FiscalPickers fiscalScreenPickers();

// What the table's closing asks right before it closes: true lets the closing go on (nothing
// missing, the codes saved, or the user chose to go on without the document), false stops it
// with the table as it was.
QCoro::Task<bool> confirmFiscalDataBeforeClosing(FiscalClosingGateDeps deps,
                                                 QList<std::shared_ptr<TableOrderItem>> lines);
