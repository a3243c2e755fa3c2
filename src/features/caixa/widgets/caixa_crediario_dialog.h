#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "interface/credit_accounts.h"

class QLineEdit;
class QVBoxLayout;

// The dialog in which the cashier picks the customer whose credit account takes the sale: a
// search over the customers the credit module has loaded, by name or phone. Closes with the
// customer's position in the credit module's list, or with nothing.
class CaixaCrediarioDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaCrediarioDialog)

public:
    explicit CaixaCrediarioDialog(CreditAccounts& credit, QWidget* parent = nullptr);
    ~CaixaCrediarioDialog() override;

    // Opens the dialog, loading the customers first when they never were; the customer picked.
    static QCoro::Task<std::optional<CreditAccountCustomer>> pick(CreditAccounts* credit);

private:
    void rebuild();

    CreditAccounts& _credit;
    QLineEdit* _search = nullptr;
    QVBoxLayout* _rows = nullptr;
};
