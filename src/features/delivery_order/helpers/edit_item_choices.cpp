/*
 * Keeps a working copy of one line's choices, so the line changes only when confirmInto writes
 * them back. Ids and quantities are two lists paired by position, and each change has to keep them
 * in step.
 */
#include "features/delivery_order/helpers/edit_item_choices.h"

#include "features/delivery_order/helpers/edit_item_options.h"

EditItemChoices::EditItemChoices(const EditItem& line)
    : _ids(line.addOnIds), _quantities(line.addOnQtys), _selection(line.variationSelection) {}

void EditItemChoices::setQty(qint64 id, qint64 quantity) {
    const qsizetype at = _ids.indexOf(id);
    if (quantity > 0) {
        if (at < 0) {
            _ids.append(id);
            _quantities.append(quantity);
        } else if (at < _quantities.size()) {
            _quantities[at] = quantity;
        }
    } else if (at >= 0) {
        // Both lists lose the same position, or the later add-ons would take a neighbour's
        // quantity: with ids 7 and 9 and quantities 2 and 1, dropping 7 leaves 9 with 1.
        _ids.removeAt(at);
        if (at < _quantities.size()) _quantities.removeAt(at);
    }
}

qint64 EditItemChoices::qtyFor(qint64 id) const {
    const qsizetype at = _ids.indexOf(id);
    return at >= 0 && at < _quantities.size() ? _quantities[at] : 0;
}

void EditItemChoices::toggleVariationOption(int i, int j, int max) {
    EditItemOptions::toggleVariationOption(_selection, i, j, max);
}

void EditItemChoices::confirmInto(EditItem& line) const {
    line.addOnIds = _ids;
    line.addOnQtys = _quantities;
    line.hasUnresolvedAddOns = false;
    QList<AddOn> shown;
    for (int k = 0; k < _ids.size(); ++k) {
        AddOn addOn;
        for (const AddOns& offered : line.productAddOns) {
            if (offered.id == _ids[k]) {
                addOn.name = offered.name;
                addOn.price = offered.price;
                break;
            }
        }
        addOn.quantity = k < _quantities.size() ? _quantities[k] : 1;
        shown.append(addOn);
    }
    line.orderAddOns = shown;
    line.variationSelection = _selection;
    // Has to come after the selection is stored, since it rebuilds the variation entries and label
    // from the line's own selection.
    EditItemOptions::applyVariationSelection(line);
}
