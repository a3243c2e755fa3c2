#include "features/pos/helpers/caixa_order_taking_adapter.h"

#include "features/pos/controllers/pos_controller.h"
#include "util/json.h"

QCoro::Task<bool> CaixaOrderTakingAdapter::placeOrderForTable(
    Json body, std::function<void(qint64)> onOrderId) {
    co_return co_await _pos.placeOrderForTable(std::move(body), std::move(onOrderId));
}

CartModel CaixaOrderTakingAdapter::toCartModel(const CaixaCartModel& line) {
    CartModel out;
    out.price = line.price.value_or(0);
    out.discounted_price = line.discountedPrice.value_or(0);
    for (const CaixaCartModel::Variation& entry : line.variation) {
        Variation variation;
        variation.name = entry.name;
        variation.type = entry.type;
        out.variation.append(variation);
    }
    out.discount_amount = line.discountAmount.value_or(0);
    out.quantity = line.quantity.value_or(1);
    for (const CaixaCartModel::AddOnChoice& choice : line.addOnIds)
        out.add_on_ids.append(CartModel::AddOn{choice.id, choice.quantity});
    for (const CaixaCartModel::AddOn& addOn : line.addOns) {
        AddOns record;
        record.id = addOn.id;
        record.name = addOn.name;
        record.price = addOn.price;
        out.add_ons.append(record);
    }
    out.is_campaign = false;
    if (line.product) {
        out.product.id = line.product->id;
        out.product.name = line.product->name;
    }
    out.note = line.note;
    if (!line.flavors.isEmpty()) {
        // The counter sale keeps only the flavours' names.
        QList<CartFlavor> flavors;
        const QString fraction = QStringLiteral("1/") + QString::number(line.flavors.size() + 1);
        for (const QString& name : line.flavors) {
            CartFlavor flavor;
            flavor.name = name;
            flavor.fraction = fraction;
            flavors.append(flavor);
        }
        out.flavors = flavors;
    }
    return out;
}

Json CaixaOrderTakingAdapter::cartModelToOrderItemJson(const CaixaCartModel& cartModel) const {
    return ::cartModelToOrderItemJson(toCartModel(cartModel));
}
