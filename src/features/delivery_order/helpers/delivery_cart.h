#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "features/pos/domain/models/cart_model.h"
#include "features/pos/helpers/product_pricing.h"

class PosController;

// How the counter delivery entry puts its lines into the POS cart and what it says about the cart.
namespace DeliveryCart {

// No variation entry, no add-on, no note and no flavour.
bool isPlain(const CartModel& line);
// Builds the line from the choices and puts it in the cart: in place of the edited line, merged
// into the first plain line of the same product, or at the end; then says so.
void addProductWithOptions(PosController& pos, const ProductSelections& selections,
                           const QList<Product>* products);
// A multi-flavour line is never merged.
void addMultiSaborLine(PosController& pos, const CartModel& line, std::optional<int> editingIndex);
// The screen's bottom bar: "Continuar  (n itens) - R$ x".
QString continueText(const QList<std::shared_ptr<CartModel>>& cart);
// A line whose product is outside its sales window now stops the order going on.
bool anyUnavailable(const QList<std::shared_ptr<CartModel>>& cart);

}  // namespace DeliveryCart
