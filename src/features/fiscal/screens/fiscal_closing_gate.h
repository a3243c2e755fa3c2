#pragma once

#include <QList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/fiscal/widgets/fiscal_pickers.h"

struct TableOrderItem;

// The code pickers of the fiscal dialogs: the NCM table in select mode and the tax-code list page.
FiscalPickers fiscalScreenPickers();

// What the table's closing asks right before it closes: true lets the closing go on (nothing
// missing, the codes saved, or the user chose to go on without the document), false stops it
// with the table as it was.
QCoro::Task<bool> confirmFiscalDataBeforeClosing(QList<std::shared_ptr<TableOrderItem>> lines);
