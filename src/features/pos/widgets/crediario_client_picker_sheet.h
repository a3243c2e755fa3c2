#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "interface/credit_accounts.h"

// The sheet in which a payment entry's customer-credit customer is chosen: the customers as the
// caller lists them, with their phone and open debt. No search: the list is the caller's.
class CrediarioClientPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrediarioClientPickerSheet)

public:
    explicit CrediarioClientPickerSheet(QList<CreditAccountCustomer> clients,
                                        QWidget* parent = nullptr);

    // Opens the sheet; the customer tapped, or none when it is closed without a choice.
    static QCoro::Task<std::optional<CreditAccountCustomer>> pick(
        QList<CreditAccountCustomer> clients);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* row(int index, QWidget* parent);

    QList<CreditAccountCustomer> _clients;
    QWidget* _panel = nullptr;
};
