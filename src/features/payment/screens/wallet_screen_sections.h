#pragma once

#include <QString>

#include <functional>

#include "features/payment/helpers/wallet_rules.h"

class PaymentController;
class QVBoxLayout;
class QWidget;
struct ProfileModel;

// The parts of the wallet's scrolling page, each made afresh when the page is rebuilt.
namespace WalletSections {

struct Actions final {
    std::function<void()> adjust;
    std::function<void()> withdraw;
    std::function<void()> payNow;
    std::function<void(int)> selectTab;
    std::function<void()> viewAll;
};

// The accent-coloured card: the wallet picture, the main figure under its label, and the
// buttons "adjust_payments", "withdraw" and "pay_now" as `buttons` offers them.
QWidget* balanceCard(const ProfileModel& profile, const WalletRules::Buttons& buttons,
                     const Actions& actions, QWidget* parent);
// The five figure cards: two side by side, then three across the page.
void figureCards(const ProfileModel& profile, QVBoxLayout* page, QWidget* parent);
// The two tab headers, the selected one blue with its bar.
QWidget* tabHeaders(int selected, const Actions& actions, QWidget* parent);
// "transaction_history" with "view_all" at the right.
QWidget* historyHeading(const Actions& actions, QWidget* parent);
// The selected tab's list: the first 10 requests or the first 25 payments, a spinner while the
// list is unset, "no_transaction_found" when there is nothing to show.
QWidget* tabList(const PaymentController& payment, QWidget* parent);
// "no_transaction_found", centred.
QWidget* nothingFound(QWidget* parent);

}  // namespace WalletSections
