/*
 * Maps each order status to the back end's text and to the label on the board. Both directions go
 * through one table, so reading and writing cannot drift apart.
 */
#include "features/order/domain/models/order_status.h"

#include <array>

namespace {

using StatusRow = BackendTextRow<OrderStatus>;

// Each row holds the status, the back end's text and the shown text, in that order. A new status
// needs a row here and a larger array size.
constexpr std::array<StatusRow, 13> statusTexts{{
    {OrderStatus::pending, "pending", "Aguardando"},
    {OrderStatus::accepted, "accepted", "Aceito"},
    {OrderStatus::confirmed, "confirmed", "Confirmado"},
    {OrderStatus::processing, "processing", "Em preparo"},
    {OrderStatus::handover, "handover", "Pronto p/ retirar"},
    {OrderStatus::pickedUp, "picked_up", "Saiu p/ entrega"},
    {OrderStatus::delivered, "delivered", "Entregue"},
    {OrderStatus::finalized, "finalized", "Finalizado"},
    {OrderStatus::canceled, "canceled", "Cancelado"},
    {OrderStatus::failed, "failed", "Falhou"},
    {OrderStatus::refundRequested, "refund_requested", "Reemb. solicitado"},
    {OrderStatus::refundRequestCanceled, "refund_request_canceled", "Reemb. cancelado"},
    {OrderStatus::refunded, "refunded", "Reembolsado"},
}};

}  // namespace

QString backendText(OrderStatus status) {
    return textsOf<OrderStatus>(statusTexts, status).backend;
}

bool readBackendText(QStringView text, OrderStatus& status) {
    return readFromTable<OrderStatus>(statusTexts, text, status);
}

// The table has room for one label per status, so the delivery wording of handover is picked
// before the lookup. For any other status the flag changes nothing.
QString shownText(OrderStatus status, bool delivery) {
    if (status == OrderStatus::handover && delivery) return QStringLiteral("Pronto p/ entrega");
    return textsOf<OrderStatus>(statusTexts, status).shown;
}
