/*
 * Maps order types to back-end texts and board labels through one table, used for reading and
 * writing alike.
 */
#include "features/order/domain/models/order_type.h"

#include <array>

namespace {

// The dine_in row has no label but must stay, since "dine_in" is recognised through it.
constexpr std::array<BackendTextRow<OrderType>, 4> typeTexts{{
    {OrderType::delivery, "delivery", "Entrega"},
    {OrderType::takeAway, "take_away", "Retirada"},
    {OrderType::pos, "pos", "Balcão"},
    {OrderType::dineIn, "dine_in", ""},
}};

}  // namespace

QString backendText(OrderType type) {
    return textsOf<OrderType>(typeTexts, type).backend;
}

bool readBackendText(QStringView text, OrderType& type) {
    return readFromTable<OrderType>(typeTexts, text, type);
}

QString shownText(OrderType type) {
    return textsOf<OrderType>(typeTexts, type).shown;
}
