#pragma once

#include <QList>

#include <memory>

#include "features/pos/domain/models/cart_model.h"
#include "features/profile/domain/models/restaurant.h"

// What a cart costs as the order placed from it will carry it: the cart sheet shows these
// amounts and the table placement sends them. Each line is rounded to the cent where it is worked
// out, and the totals are sums of those cents.
struct CartAmounts final {
    // Each line's list price × units.
    double items = 0;
    // Each line's add-ons × its units: add-ons are charged for every unit.
    double addOns = 0;
    double discount = 0;
    double tax = 0;

    double subtotal() const;
    double total() const;

    // While the store discount is in its daily window every line takes it as a percentage;
    // otherwise each product's own discount. The store record's cap and minimum purchase bind
    // either. No restaurant gives every amount 0.
    static CartAmounts of(const QList<std::shared_ptr<CartModel>>& lines,
                          const std::optional<Restaurant>& restaurant);
    // The add-ons of one unit of the line, looked up in the product's own add-on list.
    static double lineAddOnsPerUnit(const CartModel& line);
    // The cart bar's figure: each line at its discounted price plus its add-ons, for every unit;
    // no store discount and no tax.
    static double cartBarAmount(const QList<std::shared_ptr<CartModel>>& lines);
};
