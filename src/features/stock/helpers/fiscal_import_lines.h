#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/stock/domain/models/fiscal_import_preview.h"

// What the user chose for one invoice line: the menu product it enters stock as (none: the line
// is not imported) and its quantity and unit cost as typed. The screen keeps one per line, by
// the line's place in the preview, so lines with the same number, or none, stay apart.
struct FiscalImportLineChoice final {
    std::optional<qint64> productId;
    QString quantityText;
    QString costText;
};

// The rules of the import's lines, without a widget.
namespace FiscalImportLines {

// A line as read: no product, the quantity rounded to a whole number (halves away from zero),
// the unit value in the money field's form ("12,50").
FiscalImportLineChoice prefilled(const FiscalImportItemModel& line);
QList<FiscalImportLineChoice> prefilled(const FiscalPurchaseImportPreviewModel& preview);

// "4" for a whole quantity, else two decimals after a point ("2.50").
QString quantityText(double quantidade);
// "Cód. 7891 • NCM 19059090 • 2.50 KG × R$ 12,50".
QString detailLine(const FiscalImportItemModel& line);

// The typed quantity as an integer, 0 when empty or not a whole number.
qint64 readQuantity(const QString& text);
// The typed cost: "." dropped, "," read as the decimal point; 0 when that is not a number.
double readCost(const QString& text);

// The linked lines with a quantity of at least 1, in the preview's order.
QList<FiscalImportConfirmItem> confirmItems(const QList<FiscalImportLineChoice>& lines);
// "3 item(ns) deram entrada no estoque."
QString confirmedText(qsizetype count);

}  // namespace FiscalImportLines
