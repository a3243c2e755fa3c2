/*
 * Lets the counter sale use the order-taking code by translating between its lines and cart lines.
 * Placing and finding orders go straight to the controller, while order items and table placement
 * first pass through toCartModel. The conversion back, fromCartModel, keeps fewer details, so a
 * round trip is not lossless. Table placement works through the controller's cart, which it
 * replaces.
 */
#include "features/pos/helpers/caixa_order_taking_adapter.h"

#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "util/json.h"

// The body must already be complete, as nothing is added here; the onOrderId callback is handed on
// to the controller along with it.
QCoro::Task<PosOrderPlacement> CaixaOrderTakingAdapter::placeOrderForTable(
    Json body, std::function<void(qint64)> onOrderId) {
    co_return co_await _pos.placeOrder(std::move(body), std::move(onOrderId));
}

QCoro::Task<PosOrderSearch> CaixaOrderTakingAdapter::findPlacedOrder(PosOrderTrace trace) {
    co_return co_await _pos.findPlacedOrder(std::move(trace));
}

// Absent amounts become 0 and an absent quantity becomes 1. Ids, names and add-on quantities are
// copied over, and the product gets only its id, its name and the chosen add-ons; its other fields
// keep their defaults, a limit to remember before reading more from it.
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
    // The table's order prices add-ons from its product's records: the chosen ones are those.
    if (!out.add_ons.isEmpty()) out.product.addOns = out.add_ons;
    out.note = line.note;
    if (!line.flavors.isEmpty()) {
        // The counter sale keeps only the flavours' names.
        QList<CartFlavor> flavors;
        // The line's own product counts as one flavour, hence the added 1: two extra flavours make
        // three parts, each marked 1/3.
        const QString fraction = QStringLiteral("1/") + QString::number(line.flavors.size() + 1);
        for (const QString& name : line.flavors) {
            // With only a name to go on, food_id and price stay 0 and the note stays absent.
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
    // The leading :: picks the free function; without it the name would find this member, which
    // takes another line type.
    return ::cartModelToOrderItemJson(toCartModel(cartModel));
}

// Absent ids become 0 and absent names or types become empty text. Of a flavour only the name
// survives; its id, price, fraction and note are lost.
CaixaCartModel CaixaOrderTakingAdapter::fromCartModel(const CartModel& line) {
    CaixaCartModel out;
    out.price = line.price;
    out.discountedPrice = line.discounted_price;
    for (const Variation& entry : line.variation)
        out.variation.append(CaixaCartModel::Variation{entry.name.value_or(QString()),
                                                       entry.type.value_or(QString())});
    out.discountAmount = line.discount_amount;
    out.quantity = line.quantity;
    for (const CartModel::AddOn& choice : line.add_on_ids)
        out.addOnIds.append(CaixaCartModel::AddOnChoice{choice.id.value_or(0), choice.quantity});
    for (const AddOns& addOn : line.add_ons)
        out.addOns.append(CaixaCartModel::AddOn{addOn.id.value_or(0),
                                                addOn.name.value_or(QString()), addOn.price});
    out.isCampaign = line.is_campaign;
    out.note = line.note;
    if (line.flavors)
        for (const CartFlavor& flavor : *line.flavors) out.flavors.append(flavor.name);
    out.product = CaixaCartModel::Product{line.product.id, line.product.name};
    return out;
}

// The lines are not passed to the placement call, so they have to be in the controller's cart
// before it starts. Both parameters are held by value and stay valid while the task waits.
QCoro::Task<bool> CaixaOrderTakingAdapter::placeLinesOnTable(QList<CaixaCartModel> lines,
                                                             RestaurantTableModel table) {
    // Emptied first so that lines left from earlier don't end up on this table; what the cart held
    // before is not put back.
    _pos.clearCartList();
    for (const CaixaCartModel& line : lines) _pos.addToCart(toCartModel(line));
    TableCartPlacement::PlacementOptions options;
    // Set before the options are moved into the call below, after which they must not be used
    // again.
    options.navigateToTables = false;
    QCoro::Task<bool> placing = _placement.recordCartOnTable(std::move(table), std::move(options));
    co_return co_await std::move(placing);
}
