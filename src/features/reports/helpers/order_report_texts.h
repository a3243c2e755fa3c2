#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/reports/domain/models/order_report_item.h"

// How the order report words and colours an order, on its cards and in its exports.
namespace OrderReportTexts {

inline constexpr QRgb accent = 0xFF283593;

// The language table's text of the status key (of the empty key when there is none).
QString statusText(const std::optional<QString>& status);
// Green for a finished order, red for a cancelled or failed one, orange for the rest.
QRgb statusColor(const std::optional<QString>& status);
// The language table's "paid" or "unpaid".
QString paymentText(const std::optional<QString>& paymentStatus);
// A delivery order's origin: "Feito pelo app", "Sem login" or "Com login".
QString originText(const OrderReportOrder& origin);
QRgb originColor(const OrderReportOrder& origin);
// "Mesa 12" for a table order (the language table's "table"), else the origin.
QString detailText(const OrderReportOrder& origin, const QString& tableWord);
// An amount through the configured money format; empty without one.
QString amountText(const std::optional<double>& amount);

// The export's fifteen columns.
QStringList exportHeaders();
// Its cells as the PDF writes them.
QStringList exportCells(const OrderExportRow& row);

}  // namespace OrderReportTexts
