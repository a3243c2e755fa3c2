#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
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

// How a place-order request ended: created, refused with an answer, or without an answer (a
// time-out, the connection lost), when the order may have been created all the same.
enum class PosOrderPlacement { placed, refused, unanswered };

// What the first try of a counter sale sent, by which the order it may have created is found:
// the amount, the lines (food id and quantity) and when it went out.
struct PosOrderTrace final {
    double amount = 0;
    QList<QPair<qint64, qint64>> items;
    QDateTime sentAt;
    // Orders known to be other sales'.
    QSet<qint64> otherSalesOrders;
};

// What the back end's reads said of a traced order: none when they were read and hold no such
// order; unanswered when they could not be read.
struct PosOrderSearch final {
    bool answered = false;
    std::optional<qint64> orderId;
};

class CaixaOrderTaking {
public:
    virtual ~CaixaOrderTaking() = default;
    // POSTs a POS order; onOrderId receives the new order's id when the answer names one. Never
    // throws.
    virtual QCoro::Task<PosOrderPlacement> placeOrderForTable(
        Json body, std::function<void(qint64)> onOrderId) = 0;
    // Looks through the back end's orders for the one a first try created. Never throws.
    virtual QCoro::Task<PosOrderSearch> findPlacedOrder(PosOrderTrace trace) = 0;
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
