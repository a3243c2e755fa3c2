#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_cart_model.h"
#include "features/restaurant/domain/models/product.h"
#include "features/table/domain/models/restaurant_table_model.h"
#include "util/json_fwd.h"

// The counter sale's neighbour in order taking, which creates the POS order, puts the cart on a
// table and customises a product. Order taking stands above the cash register and registers it;
// where it is missing the sale behaves as when that neighbour fails. Customer credit is reached
// through CreditAccounts.

class CaixaOrderTaking {
public:
    virtual ~CaixaOrderTaking() = default;
    // POSTs a POS order; onOrderId receives the new order's id when the answer names one. Never
    // throws; false when the order was not created.
    virtual QCoro::Task<bool> placeOrderForTable(Json body,
                                                 std::function<void(qint64)> onOrderId) = 0;
    // The order-item JSON of one customised line.
    virtual Json cartModelToOrderItemJson(const CaixaCartModel& cartModel) const = 0;
    // Replaces the POS cart by these lines and places it on the table, staying on the current
    // screen. True only when the table's order now holds them.
    virtual QCoro::Task<bool> placeLinesOnTable(QList<CaixaCartModel> lines,
                                                RestaurantTableModel table) = 0;
};

// The product customisation sheet, which order taking draws. It opens over the current view and
// returns at once; onConfirm receives the priced line once the sheet was confirmed and closed,
// and is never called when it is dismissed.
class CaixaProductCustomization {
public:
    virtual ~CaixaProductCustomization() = default;
    virtual void showProductCustomizationSheet(const Product& product,
                                               std::optional<CaixaCartModel> existingCart,
                                               std::function<void(CaixaCartModel)> onConfirm) = 0;
};
