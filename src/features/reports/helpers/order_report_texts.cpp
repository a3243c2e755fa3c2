/*
 * Chooses the wording and colours of an order and lays out its export row. Each text is picked
 * from optional fields, and a missing field falls back to an empty text or a default case. Some
 * words come from the message table through Messages, while the origins, order types and column
 * titles are fixed Portuguese. exportCells brings these functions together, so the exports use the
 * same wording rules as other callers.
 */
#include "features/reports/helpers/order_report_texts.h"

#include "helper/text/price_converter.h"
#include "util/messages.h"

namespace OrderReportTexts {

QString statusText(const std::optional<QString>& status) {
    return Messages::text(status.value_or(QString()));
}

// The lists are built once and compared by exact key. "refund_requested" is still green while
// "refunded" is red; a missing status or a key in neither list gets the orange at the end.
QRgb statusColor(const std::optional<QString>& status) {
    static const QStringList done{QStringLiteral("delivered"), QStringLiteral("finalized"),
                                  QStringLiteral("refund_requested"),
                                  QStringLiteral("refund_request_canceled")};
    static const QStringList failed{QStringLiteral("canceled"), QStringLiteral("failed"),
                                    QStringLiteral("refunded")};
    if (status && done.contains(*status)) return 0xFF43A047;
    if (status && failed.contains(*status)) return 0xFFD32F2F;
    return 0xFFEF6C00;
}

QString paymentText(const std::optional<QString>& paymentStatus) {
    // An empty optional never equals "paid", so a missing status reads as unpaid, as does any
    // status other than "paid".
    return Messages::text(paymentStatus == QLatin1String("paid") ? QStringLiteral("paid")
                                                                 : QStringLiteral("unpaid"));
}

QString originText(const OrderReportOrder& origin) {
    // The app is checked first, so a guest order made through it still counts as made by the app.
    // A missing guest flag counts as logged in.
    if (origin.isFromVendorApp()) return QStringLiteral("Feito pelo app");
    if (origin.isGuest.value_or(false)) return QStringLiteral("Sem login");
    return QStringLiteral("Com login");
}

QRgb originColor(const OrderReportOrder& origin) {
    // Keep these checks in step with originText, or an order's colour and wording would disagree.
    if (origin.isFromVendorApp()) return 0xFF607D8B;
    if (origin.isGuest.value_or(false)) return 0xFF757575;
    return 0xFF43A047;
}

// The table word is passed in so that each caller picks its own: the export gives a fixed "Mesa".
QString detailText(const OrderReportOrder& origin, const QString& tableWord) {
    if (origin.isMesa()) return tableWord + QLatin1Char(' ') + origin.tableNumber.value_or(QString());
    return originText(origin);
}

QString amountText(const std::optional<double>& amount) {
    // Only a missing amount is left empty; a 0 is formatted like any other price.
    return amount ? PriceConverter::convertPrice(*amount) : QString();
}

// The order is a contract: exportCells has to follow it, and the workbook's column widths and
// number columns are set by position.
QStringList exportHeaders() {
    return {QStringLiteral("Pedido"),
            QStringLiteral("Data/Hora"),
            QStringLiteral("Tipo"),
            QStringLiteral("Detalhe"),
            QStringLiteral("Cliente"),
            QStringLiteral("Atendente"),
            QStringLiteral("Itens"),
            QStringLiteral("Status do Pedido"),
            QStringLiteral("Status do Pagamento"),
            QStringLiteral("Forma de Pagamento"),
            QStringLiteral("Valor (R$)"),
            QStringLiteral("Comissão (R$)"),
            QStringLiteral("Status Comissão"),
            QStringLiteral("Taxa de Serviço (R$)"),
            QStringLiteral("Status Taxa")};
}

// One cell per title of exportHeaders(), in the same order. The creation time and the commission
// and fee statuses are written as they were received. For the payment method the bucket label
// comes first, then the raw method, then an empty text.
QStringList exportCells(const OrderExportRow& row) {
    return {row.orderId ? QString::number(*row.orderId) : QString(),
            row.createdAt.value_or(QString()),
            row.isMesa() ? QStringLiteral("Mesa") : QStringLiteral("Delivery"),
            detailText(row, QStringLiteral("Mesa")),
            row.customerName.value_or(QString()),
            row.employeeName.value_or(QString()),
            row.items.value_or(QString()),
            statusText(row.orderStatus),
            paymentText(row.paymentStatus),
            row.paymentBucketLabel.value_or(row.paymentMethod.value_or(QString())),
            amountText(row.orderAmount),
            amountText(row.commissionAmount),
            row.commissionStatus.value_or(QString()),
            amountText(row.serviceFeeAmount),
            row.serviceFeeStatus.value_or(QString())};
}

}  // namespace OrderReportTexts
