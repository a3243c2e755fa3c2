/*
 * Builds a payment's row at construction: WalletRules turns the payment into a face, and
 * layOutWalletRow places it with its divider.
 */
#include "features/payment/widgets/wallet_payment_widget.h"

#include "features/payment/helpers/wallet_rules.h"
#include "features/payment/widgets/wallet_row_layout.h"

WalletPaymentWidget::WalletPaymentWidget(const Transactions& payment, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("paymentRow"));
    layOutWalletRow(this, WalletRules::paymentRow(payment), true);
}

WalletPaymentWidget::~WalletPaymentWidget() = default;
