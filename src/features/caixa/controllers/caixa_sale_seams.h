#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_cart_model.h"
#include "util/json_fwd.h"

// The counter sale's neighbours: order taking creates the POS order, customer credit books the
// credit share. Each is registered by its own feature; where one is missing the sale behaves as
// when that neighbour fails.

// The credit customer chosen for a sale, as customer credit gives it.
struct CaixaCreditCustomer final {
    std::optional<qint64> id;
    QString nome;
    bool operator==(const CaixaCreditCustomer&) const = default;
};

// One item of a credit sale.
struct CaixaCreditSaleItem final {
    qint64 productId = 0;
    QString nome;
    double precoUnitario = 0;
    int quantidade = 0;
    // With the line discount.
    double subtotal = 0;
    bool operator==(const CaixaCreditSaleItem&) const = default;
};

class CaixaOrderTaking {
public:
    virtual ~CaixaOrderTaking() = default;
    // POSTs a POS order; onOrderId receives the new order's id when the answer names one. Never
    // throws; false when the order was not created.
    virtual QCoro::Task<bool> placeOrderForTable(Json body,
                                                 std::function<void(qint64)> onOrderId) = 0;
    // The order-item JSON of one customised line.
    virtual Json cartModelToOrderItemJson(const CaixaCartModel& cartModel) const = 0;
};

class CaixaCreditSales {
public:
    virtual ~CaixaCreditSales() = default;
    // Books a credit sale on the customer's account; no items books the value alone.
    virtual QCoro::Task<bool> addVenda(qint64 clienteId, QString descricao, double valor,
                                       std::optional<QList<CaixaCreditSaleItem>> itens) = 0;
};
