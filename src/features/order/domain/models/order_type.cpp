#include "features/order/domain/models/order_type.h"

#include <array>

namespace {

struct TypeTexts {
    OrderType type;
    const char* backend;
    const char* shown;
};

constexpr std::array<TypeTexts, 4> typeTexts{{
    {OrderType::delivery, "delivery", "Entrega"},
    {OrderType::takeAway, "take_away", "Retirada"},
    {OrderType::pos, "pos", "Balcão"},
    {OrderType::dineIn, "dine_in", ""},
}};

const TypeTexts& textsOf(OrderType type) {
    for (const TypeTexts& t : typeTexts)
        if (t.type == type) return t;
    return typeTexts.front();
}

}  // namespace

QString backendText(OrderType type) {
    return QString::fromLatin1(textsOf(type).backend);
}

bool readBackendText(QStringView text, OrderType& type) {
    for (const TypeTexts& t : typeTexts) {
        if (text == QLatin1String(t.backend)) {
            type = t.type;
            return true;
        }
    }
    return false;
}

QString shownText(OrderType type) {
    return QString::fromUtf8(textsOf(type).shown);
}
