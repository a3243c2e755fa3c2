#pragma once

#include <QWidget>

#include "features/payment/domain/models/wallet_payment_model.h"

// One wallet payment's row: the amount over "paid_via" and the method in words on the left, the
// payment's time as it came at the right, and a divider under it.
class WalletPaymentWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletPaymentWidget)

public:
    explicit WalletPaymentWidget(const Transactions& payment, QWidget* parent = nullptr);
    ~WalletPaymentWidget() override;
};
