#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QObject;

// A customer-credit customer as the payment screens list and pick it.
struct CreditAccountCustomer final {
    std::optional<qint64> id;
    QString nome;
    std::optional<QString> telefone;
    // The open debt.
    std::optional<double> totalDivida;
    bool operator==(const CreditAccountCustomer&) const = default;
};

// One product line of a sale booked on a credit account: the cart line's unit price and quantity,
// and its subtotal with the line's discount.
struct CreditSaleLine final {
    qint64 productId = 0;
    QString nome;
    double precoUnitario = 0;
    int quantidade = 0;
    double subtotal = 0;
    bool operator==(const CreditSaleLine&) const = default;
};

// Customer credit as the table payment sheet and the counter sale reach it. The customer-credit
// feature registers it over its controller, the one holder of credit state, so every screen sees
// the same customers; where none is registered the payment screens say the module is unavailable.
class CreditAccounts {
public:
    virtual ~CreditAccounts() = default;

    // The customers loaded so far (page 1); none until the first load.
    virtual std::optional<QList<CreditAccountCustomer>> customers() const = 0;
    virtual bool isLoading() const = 0;
    // Loads page 1 without a search. Without reset a page already requested is not asked for
    // again. Completes when done; a failure keeps the list as it was.
    virtual QCoro::Task<> loadCustomers(bool reset) = 0;
    // Books a sale on the customer's account: with lines the items, without them the value
    // alone. True when recorded, after the customers were reloaded.
    virtual QCoro::Task<bool> addSale(qint64 customerId, QString description, double amount,
                                      std::optional<QList<CreditSaleLine>> lines) = 0;
    // Whether the customer's latest movements, read afresh, hold a sale of this description: one
    // whose answer was lost may be there all the same. None when they cannot be read.
    virtual QCoro::Task<std::optional<bool>> holdsSale(qint64 customerId, QString description) = 0;
    // Runs onChange whenever the customers or the loading flag change, for as long as context
    // lives.
    virtual void watch(QObject* context, std::function<void()> onChange) = 0;
};
