/*
 * Puts finished lines into the POS cart and words the messages about them. A line built from the
 * user's choices replaces the edited one, raises the quantity of a line already held, or is added
 * as new. Multi-flavour lines arrive already built and skip the merging. Each of these paths ends
 * in sayAdded. The remaining functions only read the cart they are given.
 */
#include "features/delivery_order/helpers/delivery_cart.h"

#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "helper/alerts/snackbar.h"
#include "helper/text/price_converter.h"
#include "util/messages.h"

namespace DeliveryCart {

namespace {

void sayAdded(const CartModel& line, bool edited) {
    const QString name = line.product.name.value_or(QString());
    showCustomSnackBar(
        edited ? name + QStringLiteral(" atualizado")
               : name + QLatin1Char(' ') + Messages::text(QStringLiteral("added_to_cart")),
        false);
}

}  // namespace

// A missing note equals an empty one, and unset flavours equal an empty list.
bool isPlain(const CartModel& line) {
    return line.variation.isEmpty() && line.add_on_ids.isEmpty() &&
           line.note.value_or(QString()).isEmpty() && (!line.flavors || line.flavors->isEmpty());
}

void addProductWithOptions(PosController& pos, const ProductSelections& selections,
                           const QList<Product>* products) {
    CartModel line = ProductPricing::buildCartModelFromSelections(selections, products);
    // Checked before any merging, so an edited line keeps its own place even when it has become
    // plain.
    if (selections.editingIndex) {
        pos.addToCart(line, selections.editingIndex);
        sayAdded(line, true);
        return;
    }
    if (isPlain(line)) {
        for (const PosController::LinePtr& held : pos.cartList()) {
            if (held->product.id != line.product.id || !held->variation.isEmpty() ||
                !held->note.value_or(QString()).isEmpty())
                continue;
            // One step per unit, each one told to the listeners, as a tap on plus would.
            const PosController::LinePtr target = held;
            // A new line of quantity 3 makes three calls, and the held line goes from 2 to 5 if
            // each adds one.
            for (int unit = 0; unit < line.quantity; ++unit) pos.setQuantity(true, target);
            sayAdded(line, false);
            // Leaves at the first match, so the units are not added to a second line and the loop
            // does not go on over a changed cart.
            return;
        }
    }
    pos.addToCart(line);
    sayAdded(line, false);
}

// The same index chooses both the place in the cart and the wording of the message.
void addMultiSaborLine(PosController& pos, const CartModel& line, std::optional<int> editingIndex) {
    pos.addToCart(line, editingIndex);
    sayAdded(line, editingIndex.has_value());
}

// Counts lines, not units: two lines of three units each show 2.
QString continueText(const QList<std::shared_ptr<CartModel>>& cart) {
    return QStringLiteral("Continuar  (") + QString::number(cart.size()) + QLatin1Char(' ') +
           Messages::text(QStringLiteral("items")) + QStringLiteral(") - ") +
           PriceConverter::convertPrice(CartAmounts::cartBarAmount(cart));
}

// One unavailable product is enough, and an empty cart gives false. The answer depends on the time
// of the call, so an earlier result can be out of date.
bool anyUnavailable(const QList<std::shared_ptr<CartModel>>& cart) {
    for (const std::shared_ptr<CartModel>& line : cart)
        if (!ProductPricing::isAvailableNow(line->product)) return true;
    return false;
}

}  // namespace DeliveryCart
