#pragma once

#include <QString>

#include <optional>

#include "features/delivery_fee/domain/models/delivery_fee_model.h"
#include "features/delivery_order/helpers/delivery_order_placing.h"
#include "features/delivery_order/helpers/order_customer_data.h"

// The delivery fee of the confirmation step. It follows the last of the table's match, a pick
// from the list or the operator's typing; only the table's fees carry their neighbourhood on.
struct ConfirmationFee final {
    double fee = 0;
    bool fromTable = false;
    // A lookup or a pick has ended: the line under the fee says where it came from.
    bool lookupFinished = false;
    bool lookingUp = false;
    std::optional<QString> neighborhood;
    // What the fee field shows.
    QString input = QStringLiteral("0,00");

    // The automatic lookup's end: without a match the fee and the field keep what they held.
    void matched(const DeliveryFeeModel* match);
    void picked(const DeliveryFeeModel& chosen);
    void typed(const QString& text);
};

namespace OrderConfirmationRules {

// "dinheiro" → "Dinheiro", "pix" → "PIX", "credito" → "Crédito", "debito" → "Débito"; any other
// key as it is.
QString paymentLabel(const QString& key);
bool isDelivery(const OrderCustomerData& data);
// The cart's total with the fee of a delivery order.
double total(const CartAmounts& amounts, const OrderCustomerData& data, double fee);
// What the send button hands to the placing: the fee and its neighbourhood only for delivery.
DeliveryOrderRequest request(const OrderCustomerData& data, const ConfirmationFee& fee);

inline const QString unmatchedSnackbar = QStringLiteral(
    "Bairro não encontrado na tabela de taxas de entrega. Escolha o bairro na lista ou informe a "
    "taxa manualmente.");
inline const QString matchedHint = QStringLiteral(
    "Taxa aplicada automaticamente para o bairro cadastrado. Você pode trocar digitando um valor "
    "ou escolhendo outro bairro na lista.");
inline const QString unmatchedHint = QStringLiteral(
    "Bairro não encontrado na tabela de taxas. Escolha o bairro na lista ou informe a taxa "
    "manualmente.");
inline const QString noFeesText = QStringLiteral("Nenhuma taxa de entrega cadastrada ainda.");

}  // namespace OrderConfirmationRules
