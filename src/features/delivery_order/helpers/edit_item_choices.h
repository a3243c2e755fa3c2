#pragma once

#include <QList>

#include "features/delivery_order/helpers/edit_item.h"

// What the options sheet of one edited line works on until "Confirmar": copies of the line's
// chosen add-ons and variation options. Closing the sheet otherwise drops them.
class EditItemChoices final {
public:
    explicit EditItemChoices(const EditItem& line);

    // Above 0 chooses the add-on (at the end when new) or sets its quantity; 0 or less drops it.
    void setQty(qint64 id, qint64 quantity);
    // 0 when not chosen.
    qint64 qtyFor(qint64 id) const;
    void toggleVariationOption(int i, int j, int max);

    const QList<qint64>& ids() const { return _ids; }
    const QList<qint64>& quantities() const { return _quantities; }
    const VariationSelection& selection() const { return _selection; }

    // Writes the choices into the line: its ids and quantities, its shown add-ons from the
    // product (old ones not found are dropped, and the warning with them) and its variation.
    void confirmInto(EditItem& line) const;

private:
    QList<qint64> _ids;
    QList<qint64> _quantities;
    VariationSelection _selection;
};
