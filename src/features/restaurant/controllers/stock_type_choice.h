#pragma once

#include <QStringList>

// The kind of stock of the product or add-on being edited: 0 unlimited, 1 limited, 2 daily. The
// product form and the add-on sheet share one choice, held by the product form's controller; the
// add-on sheet, on which the product form's feature builds, reaches it through this interface.
class StockTypeChoice {
public:
    virtual ~StockTypeChoice() = default;

    // Translation keys of the stock types, indexed by stockTypeIndex.
    virtual const QStringList& stockTypes() const = 0;
    virtual int stockTypeIndex() const = 0;
    // The views rebuild only when notify is true.
    virtual void setStockTypeIndex(int index, bool notify) = 0;

protected:
    StockTypeChoice() = default;
    StockTypeChoice(const StockTypeChoice&) = default;
    StockTypeChoice& operator=(const StockTypeChoice&) = default;
};
