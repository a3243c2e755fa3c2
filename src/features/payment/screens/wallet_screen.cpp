/*
 * Builds the wallet page and keeps it in step with the payment and profile controllers. The
 * constructor lays out a fixed frame, starts the loads and follows both controllers; each change
 * they report leads to refresh(), which shows the spinner or rebuilds the page and the alert. Taps
 * travel the other way: a section calls an action, which opens a view, navigates or changes the
 * controller. The dependencies are plain pointers that the screen does not own.
 */
#include "features/payment/screens/wallet_screen.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/helpers/wallet_rules.h"
#include "features/payment/screens/wallet_screen_sections.h"
#include "features/payment/widgets/wallet_adjustment_dialog.h"
#include "features/payment/widgets/wallet_attention_alert_widget.h"
#include "features/payment/widgets/withdraw_request_bottom_sheet_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "interface/wallet_gateway_sheet.h"
#include "util/messages.h"

namespace {

// The pull: the profile first, then the requests; the payments stay as they are.
QCoro::Task<> reloadWallet(ProfileController* profile, PaymentController* payment) {
    // The profile may be absent, the payment controller may not.
    if (profile) co_await profile->getProfile();
    co_await payment->getWithdrawList();
}

// Drops the view's result, because openView() hands on a task without a value.
QCoro::Task<> awaitView(QCoro::Task<QVariant> showing) {
    co_await std::move(showing);
}

QCoro::Task<> loadMethods(PaymentController* payment) {
    co_await payment->getWithdrawMethodList();
}

void openView(ViewKind kind, ViewFactory factory, const char* what) {
    runDetached(awaitView(Navigation::showView(kind, std::move(factory))),
                QString::fromLatin1(what));
}

}  // namespace

// The payment controller is used without a null test here and throughout, so it is required. The
// dependency struct is copied; the objects it points to must outlive the screen.
WalletScreen::WalletScreen(WalletScreenDeps deps, QWidget* parent) : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("walletScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("wallet"))));

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("walletBody"));
    auto* waiting = new QWidget(_body);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
    // The order of the two addWidget() calls on the stack fixes the indices refresh() switches
    // between: this one becomes 0, the content 1.
    _body->addWidget(waiting);

    auto* content = new QWidget(_body);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    _scroll = new QScrollArea(content);
    _scroll->setObjectName(QStringLiteral("walletScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _refresher = new PullToRefresh(
        _scroll, [this] { return reloadWallet(_d.profile, _d.payment); },
        QStringLiteral("recarregar a carteira"), content);
    _refresher->pullOnF5(this);
    contentColumn->addWidget(_refresher);
    contentColumn->addWidget(_scroll, 1);
    // The alert's layout sits below the scroll area, not inside it, so the alert stays in view
    // however far the page is scrolled.
    _alertHolder = new QVBoxLayout;
    _alertHolder->setContentsMargins(12, 0, 12, 12);
    contentColumn->addLayout(_alertHolder);
    _body->addWidget(content);
    outer->addWidget(_body, 1);

    // Set up before the loads start, so that the changes they cause are already followed.
    auto* follower = new ControllerFollower(this, {_d.payment}, [this] { refresh(); });
    if (_d.profile) follower->follow(_d.profile);

    runDetached(_d.payment->getWithdrawList(), QStringLiteral("carregar os pedidos de saque"));
    runDetached(loadMethods(_d.payment), QStringLiteral("carregar os métodos de saque"));
    runDetached(_d.payment->getWalletPaymentList(),
                QStringLiteral("carregar os pagamentos da carteira"));
    // Asked once per opening: a failing profile must not be asked for again at every rebuild.
    if (_d.profile && !_d.profile->profileModel())
        runDetached(_d.profile->getProfile(), QStringLiteral("carregar o perfil"));
    // Built in the next turn, with whatever the loads it started have brought by then: one
    // build instead of one now and another for their answers.
    _body->setCurrentIndex(0);
    follower->schedule();
}

WalletScreen::~WalletScreen() = default;

// Runs at each followed change. The page needs a profile and an answered request list; an empty
// list counts as answered, an unset one does not. Payments are not waited for, since their tab has
// a spinner of its own.
void WalletScreen::refresh() {
    const bool ready =
        _d.profile && _d.profile->profileModel() && _d.payment->withdrawList().has_value();
    if (!ready) {
        _body->setCurrentIndex(0);
        return;
    }
    // Both rebuilds dereference the profile model unchecked, so they may only run after the test
    // above. The stack switches last, once the new content is in place.
    rebuildPage();
    rebuildAlert();
    _body->setCurrentIndex(1);
}

// Replaces the whole page instead of updating its labels, so no widget on it can show an older
// figure. Pointers to widgets of the page must not be kept across a call.
void WalletScreen::rebuildPage() {
    ++_rebuilds;
    // Read before the old page is replaced, otherwise a rebuild would send the user back to the
    // top.
    const int scrolled = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("walletPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const ProfileModel& profile = *_d.profile->profileModel();
    // Null when either the holder or its model is missing, so the rules have a single case to
    // handle.
    const ConfigModel* config =
        _d.config && _d.config->configModel() ? &*_d.config->configModel() : nullptr;
    WalletSections::Actions actions;
    actions.adjust = [this] { pressAdjust(); };
    actions.withdraw = [this] { pressWithdraw(); };
    actions.payNow = [this] { pressPayNow(); };
    actions.selectTab = [this](int tab) { selectTab(tab); };
    actions.viewAll = [this] { viewAll(); };
    column->addWidget(
        WalletSections::balanceCard(profile, WalletRules::buttons(profile, config), actions, page));
    WalletSections::figureCards(profile, column, page);
    column->addWidget(WalletSections::tabHeaders(_d.payment->tabIndex(), actions, page));
    column->addWidget(WalletSections::historyHeading(actions, page));
    column->addWidget(WalletSections::tabList(*_d.payment, page));
    column->addStretch(1);
    // QScrollArea deletes its previous widget here, so _page is repointed straight after.
    _scroll->setWidget(page);
    _page = page;
    // The scroll bar clamps the value: with 300 saved and a new maximum of 120, the view lands on
    // 120.
    if (_scroll->verticalScrollBar()) _scroll->verticalScrollBar()->setValue(scrolled);
}

// Clearing first also removes the alert once the flags are off. Either flag shows it, and the
// blocking flag wins: with both set the widget gets true, with just the warning it gets false. An
// unset flag counts as false.
void WalletScreen::rebuildAlert() {
    clearLayout(_alertHolder);
    const ProfileModel& profile = *_d.profile->profileModel();
    const bool block = profile.overFlowBlockWarning.value_or(false);
    if (!block && !profile.overFlowWarning.value_or(false)) return;
    _alertHolder->addWidget(new WalletAttentionAlertWidget(block, [this] { openGatewaySheet(); }));
}

void WalletScreen::pressAdjust() {
    PaymentController* payment = _d.payment;
    // The factory captures the controller and not the screen, so building the dialog does not
    // depend on the screen still being there.
    openView(
        ViewKind::dialog, [payment] { return new WalletAdjustmentDialog(payment); },
        "perguntar pelo ajuste da carteira");
}

void WalletScreen::pressWithdraw() {
    // Methods that have not arrived and an empty list get the same message, and the sheet is not
    // opened in either case.
    const auto& methods = _d.payment->widthDrawMethods();
    if (!methods || methods->isEmpty()) {
        showCustomSnackBar(Messages::text(QStringLiteral("currently_no_bank_account_added")), true);
        return;
    }
    PaymentController* payment = _d.payment;
    DatePicker* picker = _d.datePicker;
    openView(
        ViewKind::bottomSheet,
        [payment, picker] { return new WithdrawRequestBottomSheetWidget(payment, picker); },
        "abrir o pedido de saque");
}

// Checks the profile again because this method is public and can be called while the spinner is
// showing. The rules choose the outcome: the sheet, a message, or nothing when the message is
// empty.
void WalletScreen::pressPayNow() {
    if (!_d.profile || !_d.profile->profileModel()) return;
    const ProfileModel& profile = *_d.profile->profileModel();
    const ConfigModel* config =
        _d.config && _d.config->configModel() ? &*_d.config->configModel() : nullptr;
    const WalletRules::PayNow outcome = WalletRules::payNow(
        profile.showPayNowButton.value_or(false), profile.cashInHands.value_or(0), config);
    if (outcome == WalletRules::PayNow::openSheet) {
        openGatewaySheet();
        return;
    }
    const QString message = WalletRules::payNowMessage(outcome, config);
    if (!message.isEmpty()) showCustomSnackBar(message, true);
}

void WalletScreen::openGatewaySheet() {
    if (_d.gatewaySheet) _d.gatewaySheet->showWalletGatewaySheet();
}

void WalletScreen::viewAll() {
    // Tab 0 leads to the withdraw requests; any other index leads to the payments.
    Navigation::toNamed(_d.payment->tabIndex() == 0 ? RouteHelper::withdrawHistory
                                                    : RouteHelper::paymentHistory);
}

// Changes only the controller. The page follows when the controller reports the change and
// refresh() rebuilds it.
void WalletScreen::selectTab(int tab) {
    _d.payment->setIndex(tab);
}
