/*
 * Adds up a cart in doubles that are rounded to cents at each line and again at each sum.
 * CartAmounts::of walks the lines once for items, add-ons and discount, then limits the discount,
 * and takes the tax last because it depends on the limited discount; subtotal() and total() derive
 * from those stored fields. cartBarAmount is a separate sum that reads none of them.
 */
#include "features/pos/helpers/cart_amounts.h"

#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

double CartAmounts::subtotal() const {
    return roundToCents(items + addOns);
}

double CartAmounts::total() const {
    return roundToCents(subtotal() - discount + tax);
}

// A selection is priced by the first record with its id, and one without a match adds nothing. A
// missing price counts as 0 and a missing quantity as 1: 2.50 × 2 plus 1.00 gives 6.00.
double CartAmounts::lineAddOnsPerUnit(const CartModel& line) {
    if (!line.product.addOns) return 0;
    double sum = 0;
    for (const CartModel::AddOn& selection : line.add_on_ids) {
        for (const AddOns& record : *line.product.addOns) {
            if (record.id != selection.id) continue;
            sum += record.price.value_or(0) * selection.quantity.value_or(1);
            break;
        }
    }
    return sum;
}

CartAmounts CartAmounts::of(const QList<std::shared_ptr<CartModel>>& lines,
                            const std::optional<Restaurant>& restaurant) {
    CartAmounts out;
    if (!restaurant) return out;
    const std::optional<Discount>& store = restaurant->discount;
    bool storeActive = false;
    try {
        storeActive = store && DateConverter::isAvailable(store->startTime, store->endTime, true);
    } catch (const DateFormatError&) {
        // A window the server wrote in another form is never open: the products' own discounts
        // stand.
    }
    for (const std::shared_ptr<CartModel>& line : lines) {
        const double price = line->price;
        const int units = line->quantity;
        out.addOns += roundToCents(lineAddOnsPerUnit(*line) * units);
        double value = 0;
        QString type;
        if (storeActive) {
            value = store->discount.value_or(0);
            type = QStringLiteral("percent");
        } else {
            value = line->product.discount.value_or(0);
            type = line->product.discountType.value_or(QString());
        }
        const double discounted = PriceConverter::convertWithDiscount(value, type, price);
        // Each line is worked out in cents, and its discount is what the cents of the line lose.
        const double listed = roundToCents(price * units);
        // With price 9.99, 3 units and a discounted price of 8.991, listed is 29.97 and the line
        // loses 29.97 - 26.97 = 3.00.
        out.discount += listed - roundToCents(discounted * units);
        out.items += listed;
    }
    // Adding doubles can leave a tail below the cent, so the sums are rounded again before the cap
    // and the minimum are compared with them.
    out.items = roundToCents(out.items);
    out.addOns = roundToCents(out.addOns);
    out.discount = roundToCents(out.discount);
    // 0 or none means no limit. The minimum is held against the amount before discount: items 40
    // plus add-ons 8 miss a minimum of 50, so the discount drops to 0.
    if (store) {
        const double cap = store->maxDiscount.value_or(0);
        if (cap != 0 && out.discount > cap) out.discount = cap;
        const double minimum = store->minPurchase.value_or(0);
        if (minimum != 0 && minimum > out.subtotal()) out.discount = 0;
    }
    out.tax = roundToCents(PriceConverter::calculation(restaurant->tax.value_or(0),
                                                       out.items - out.discount + out.addOns));
    return out;
}

double CartAmounts::cartBarAmount(const QList<std::shared_ptr<CartModel>>& lines) {
    double sum = 0;
    for (const std::shared_ptr<CartModel>& line : lines)
        sum += roundToCents((line->discounted_price + line->addOnsTotal()) * line->quantity);
    return roundToCents(sum);
}
