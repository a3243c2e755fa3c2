/*
 * Prices the add-ons of one unit by matching each chosen id against the line's add-on list.
 */
#include "features/caixa/domain/models/caixa_cart_model.h"

double CaixaCartModel::addOnsTotal() const {
    double total = 0;
    // A choice without a matching add-on adds 0; a price of 2.50 chosen three times adds 7.50.
    for (const AddOnChoice& choice : addOnIds) {
        double price = 0;
        for (const AddOn& addOn : addOns) {
            if (addOn.id == choice.id) {
                price = addOn.price.value_or(0);
                break;
            }
        }
        total += price * choice.quantity.value_or(1);
    }
    return total;
}

int CaixaCartModel::addOnQuantity(qint64 addOnId) const {
    for (const AddOnChoice& choice : addOnIds)
        if (choice.id == addOnId) return choice.quantity.value_or(1);
    return 1;
}
