#pragma once

#include "interface/credit_accounts.h"

class CrediarioController;

// The house accounts as the table payment sheet and the counter sale reach them: the same
// customers, loads and sales as the credit screens, through the one controller.
class CrediarioCreditAccounts final : public CreditAccounts {
public:
    explicit CrediarioCreditAccounts(CrediarioController& controller);

    std::optional<QList<CreditAccountCustomer>> customers() const override;
    bool isLoading() const override;
    QCoro::Task<> loadCustomers(bool reset) override;
    QCoro::Task<bool> addSale(qint64 customerId, QString description, double amount,
                              std::optional<QList<CreditSaleLine>> lines) override;
    QCoro::Task<std::optional<bool>> holdsSale(qint64 customerId, QString description) override;
    void watch(QObject* context, std::function<void()> onChange) override;

private:
    CrediarioController& _controller;
};
