/*
 * Fills a row for one withdraw request: WalletRules derives what it shows and layOutWalletRow
 * places it. The divider flag is kept just for showsDivider.
 */
#include "features/payment/widgets/withdraw_widget.h"

#include "features/payment/helpers/wallet_rules.h"
#include "features/payment/widgets/wallet_row_layout.h"

WithdrawWidget::WithdrawWidget(const WithdrawModel& withdrawModel, bool showDivider,
                               QWidget* parent)
    : QWidget(parent), _showDivider(showDivider) {
    setObjectName(QStringLiteral("withdrawRow"));
    layOutWalletRow(this, WalletRules::withdrawRow(withdrawModel), showDivider);
}

WithdrawWidget::~WithdrawWidget() = default;
