#include "features/order/domain/models/order_status.h"

#include <array>
#include <utility>

namespace {

struct StatusTexts {
    OrderStatus status;
    const char* backend;
    const char* shown;
};

constexpr std::array<StatusTexts, 13> statusTexts{{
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

const StatusTexts& textsOf(OrderStatus status) {
    for (const StatusTexts& t : statusTexts)
        if (t.status == status) return t;
    return statusTexts.front();
}

}  // namespace

QString backendText(OrderStatus status) {
    return QString::fromLatin1(textsOf(status).backend);
}

bool readBackendText(QStringView text, OrderStatus& status) {
    for (const StatusTexts& t : statusTexts) {
        if (text == QLatin1String(t.backend)) {
            status = t.status;
            return true;
        }
    }
    return false;
}

QString shownText(OrderStatus status, bool delivery) {
    if (status == OrderStatus::handover && delivery) return QStringLiteral("Pronto p/ entrega");
    return QString::fromUtf8(textsOf(status).shown);
}
