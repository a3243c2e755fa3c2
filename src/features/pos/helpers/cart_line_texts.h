#pragma once

#include <QString>

#include "features/pos/domain/models/cart_model.h"

// What a cart line's tile writes under its name; an empty text is not shown.
namespace CartLineTexts {

// The product's add-ons that the line selects, in the product's order: "Name (n)" joined by ",  ".
QString addOns(const CartModel& line);
// "Name: a, b" per chosen variation joined by "  •  "; empty when the product has no variations.
QString variations(const CartModel& line);
// "1/3 Name" per extra flavour joined by "  •  ".
QString flavors(const CartModel& line);

}  // namespace CartLineTexts
