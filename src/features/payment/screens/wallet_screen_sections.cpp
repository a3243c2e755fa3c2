/*
 * Builds the parts of the wallet page: the balance card, the figure cards, the tab headers, the
 * history heading and the list of the chosen tab. They are free functions that keep no state; each
 * reads the models it is given and creates widgets under the given parent. Taps go out through the
 * callbacks in Actions, so nothing here navigates or changes a controller. A new state is shown by
 * building the parts again.
 */
#include "features/payment/screens/wallet_screen_sections.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/widgets/wallet_payment_widget.h"
#include "features/payment/widgets/wallet_widget.h"
#include "features/payment/widgets/withdraw_widget.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace WalletSections {

namespace {

// Upper limits for the rows of each tab; the full histories have pages of their own behind
// "view_all".
constexpr qsizetype shownRequests = 10;
constexpr qsizetype shownPayments = 25;

QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

QPushButton* cardButton(const char* label, const char* name, std::function<void()> onTap,
                        QWidget* parent) {
    auto* button = new QPushButton(key(label), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("themeRole", QStringLiteral("walletCardButton"));
    button->setFont(robotoBold(14));
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the context object, so the callback is released with it. It must hold a
    // function, because nothing tests it before the click calls it.
    QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
    return button;
}

QLabel* walletPicture(QWidget* parent) {
    const QPixmap picture(AppAssets::path(QStringLiteral("assets/image/wallet.png")));
    QLabel* label = nullptr;
    // A picture that cannot be loaded gives a null pixmap; a glyph then takes its place. Both
    // variants get the same name and fixed size below, so the card's layout does not depend on the
    // file.
    if (picture.isNull()) {
        label = glyphLabel(MaterialIcons::accountBalanceWallet, "onPrimaryText", 48, parent);
    } else {
        label = new QLabel(parent);
        // Keeps the proportions within the 60 by 60 box: a 120 by 90 picture becomes 60 by 45.
        label->setPixmap(picture.scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    label->setObjectName(QStringLiteral("walletPicture"));
    label->setFixedSize(60, 60);
    return label;
}

QWidget* tabHeader(const char* label, int tab, bool selected, const Actions& actions,
                   QWidget* parent) {
    // Copies the callback instead of holding a reference to the Actions, which is a local of the
    // caller and gone by the time of a tap. A tap on the selected tab does nothing, which spares a
    // needless rebuild.
    auto* header = new TapArea(
        [select = actions.selectTab, tab, selected] {
            if (!selected && select) select(tab);
        },
        parent);
    header->setObjectName(QStringLiteral("walletTab_%1").arg(tab));
    header->setProperty("selected", selected);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* text = themedLabel(key(label),
                               {selected ? "walletTabSelected" : "disabledText", 15,
                                selected ? QFont::Bold : QFont::Medium},
                               header, QStringLiteral("walletTabLabel"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* bar = new QFrame(header);
    bar->setObjectName(QStringLiteral("walletTabBar"));
    bar->setFixedHeight(3);
    bar->setProperty("themeRole", selected ? QStringLiteral("walletTabBar") : QString());
    bar->setVisible(selected);
    column->addWidget(bar);
    // A hidden bar takes no room in the layout, so an unselected header adds the bar's 3 pixels
    // itself.
    if (!selected) column->addSpacing(3);
    return header;
}

}  // namespace

// The Buttons value alone decides which of the three buttons exist; one that is off is not
// created, so looking it up by name finds nothing. A missing balance is shown as zero and a
// missing type as empty text.
QWidget* balanceCard(const ProfileModel& profile, const WalletRules::Buttons& buttons,
                     const Actions& actions, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("walletBalanceCard"));
    card->setProperty("themeRole", QStringLiteral("walletBalanceCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(20, 24, 20, 24);
    row->setSpacing(16);
    row->addWidget(walletPicture(card));
    auto* figure = new QVBoxLayout;
    figure->setSpacing(6);
    figure->addWidget(themedLabel(profile.dynamicBalanceType.value_or(QString()),
                                  {"onPrimaryText", 13, QFont::Normal}, card,
                                  QStringLiteral("walletBalanceType")));
    figure->addWidget(themedLabel(PriceConverter::convertPrice(profile.dynamicBalance.value_or(0)),
                                  {"onPrimaryText", 26, QFont::Bold}, card,
                                  QStringLiteral("walletDynamicBalance")));
    row->addLayout(figure, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    if (buttons.adjust)
        column->addWidget(cardButton("adjust_payments", "walletAdjust", actions.adjust, card));
    if (buttons.withdraw)
        column->addWidget(cardButton("withdraw", "walletWithdraw", actions.withdraw, card));
    if (buttons.payNow) {
        QPushButton* payNow = cardButton("pay_now", "walletPayNow", actions.payNow, card);
        // Greyed is only a property for the style: the button stays enabled and its tap still
        // reaches the action, which can then tell the user why paying is not possible.
        payNow->setProperty("greyed", !buttons.payNowActive);
        column->addWidget(payNow);
    }
    // Holds the buttons at the top of the card however many of them there are.
    column->addStretch(1);
    row->addLayout(column);
    return card;
}

// Appends to the caller's layout instead of returning a widget, because it adds several rows: one
// pair side by side, then three cards at full width.
void figureCards(const ProfileModel& profile, QVBoxLayout* page, QWidget* parent) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    auto* cash = new WalletWidget(key("cash_in_hand"), profile.cashInHands.value_or(0),
                                  WalletWidget::Layout::stacked, parent);
    cash->setObjectName(QStringLiteral("walletCashInHand"));
    // Equal stretch factors share the row's spare width evenly between the two cards.
    pair->addWidget(cash, 1);
    auto* balance = new WalletWidget(key("withdraw_able_balance"), profile.balance.value_or(0),
                                     WalletWidget::Layout::stacked, parent);
    balance->setObjectName(QStringLiteral("walletWithdrawAble"));
    pair->addWidget(balance, 1);
    page->addLayout(pair);
    // One row per wide card: message key, object name, amount. The amounts stay optional in the
    // table, and the loop turns a missing one into zero. The order here is the order on the page.
    const struct {
        const char* label;
        const char* name;
        std::optional<double> amount;
    } wide[] = {{"pending_withdraw", "walletPendingWithdraw", profile.pendingWithdraw},
                {"already_withdrawn", "walletAlreadyWithdrawn", profile.totalWithdrawn},
                {"total_earning", "walletTotalEarning", profile.totalEarning}};
    for (const auto& figure : wide) {
        auto* card = new WalletWidget(key(figure.label), figure.amount.value_or(0),
                                      WalletWidget::Layout::sideBySide, parent);
        card->setObjectName(QString::fromLatin1(figure.name));
        page->addWidget(card);
    }
}

// The numbers 0 and 1 are the controller's tab indices: they are compared with the selected one
// and passed back on a tap.
QWidget* tabHeaders(int selected, const Actions& actions, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("walletTabs"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(16);
    row->addWidget(tabHeader("withdraw_request", 0, selected == 0, actions, holder));
    row->addWidget(tabHeader("payment_history", 1, selected == 1, actions, holder));
    row->addStretch(1);
    return holder;
}

QWidget* historyHeading(const Actions& actions, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(themedLabel(key("transaction_history"), {"bodyText", 15, QFont::Medium}, holder,
                               QStringLiteral("walletHistoryHeading")));
    // Pushes the link to the far end of the row, away from the heading.
    row->addStretch(1);
    auto* link = new TapArea(actions.viewAll, holder);
    link->setObjectName(QStringLiteral("walletViewAll"));
    auto* linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->addWidget(themedLabel(key("view_all"), {"primaryText", 14, QFont::Medium}, link));
    row->addWidget(link);
    return holder;
}

QWidget* nothingFound(QWidget* parent) {
    QLabel* label = themedLabel(key("no_transaction_found"), {"bodyText", 14, QFont::Normal},
                                parent, QStringLiteral("noTransactionFound"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(0, 40, 0, 40);
    return label;
}

// Draws the chosen tab only. Each list has three faces: a spinner while it is unset, a notice when
// it is empty, and otherwise its first rows up to the limit. Tab 0 shows the requests, any other
// index the payments.
QWidget* tabList(const PaymentController& payment, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("walletTabList"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Captures the two pointers by value; both tabs use it for their waiting state.
    const auto spinner = [holder, column] {
        auto* progress = new CircularProgressWidget(holder);
        progress->setObjectName(QStringLiteral("walletListSpinner"));
        column->addWidget(progress, 0, Qt::AlignHCenter);
    };
    if (payment.tabIndex() == 0) {
        const auto& list = payment.withdrawList();
        if (!list) {
            spinner();
        } else if (list->isEmpty()) {
            column->addWidget(nothingFound(holder));
        } else {
            const QList<WithdrawModel> shown = WalletRules::firstRows(*list, shownRequests);
            // The flag tells a row whether another follows. With three rows it is true, true,
            // false, counted on the shortened list and not on the full one.
            for (qsizetype i = 0; i < shown.size(); ++i)
                column->addWidget(new WithdrawWidget(shown.at(i), i + 1 < shown.size(), holder));
        }
        return holder;
    }
    const auto& payments = payment.transactions();
    // A failed load without a list falls through to the notice; without this test the spinner
    // would turn on after the failure. A list that is already there is drawn even if the failure
    // flag is set.
    if (!payments && !payment.paymentListFailed()) {
        spinner();
    } else if (!payments || payments->isEmpty()) {
        column->addWidget(nothingFound(holder));
    } else {
        for (const Transactions& entry : WalletRules::firstRows(*payments, shownPayments))
            column->addWidget(new WalletPaymentWidget(entry, holder));
    }
    return holder;
}

}  // namespace WalletSections
