/*
 * Builds the page of wallet payments and switches its stacked body between waiting, list and
 * nothing found. The constructor lays out the three pages, follows the payment controller and
 * starts a load; the load's result is not read here but taken from the controller's state. All
 * drawing goes through refresh(), which derives both the rows and the visible page from that
 * state.
 */
#include "features/payment/screens/payment_history_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/screens/wallet_screen_sections.h"
#include "features/payment/widgets/wallet_row_list.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

PaymentHistoryScreen::PaymentHistoryScreen(WalletScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("paymentHistoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("payment_history"))));

    // The order of the addWidget calls below fixes the indexes that refresh() uses: 0 waiting, 1
    // list, 2 nothing found.
    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("paymentHistoryBody"));
    auto* waiting = new QWidget(_body);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
    _body->addWidget(waiting);
    _model = new WalletRowModel(this);
    EntityGridView::Options options;
    options.margins = QMargins(16, 8, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<WalletRowDelegate>(*_model, true), options,
                               _body);
    _list->setObjectName(QStringLiteral("paymentHistoryList"));
    _body->addWidget(_list);
    _body->addWidget(WalletSections::nothingFound(_body));
    outer->addWidget(_body, 1);

    // The follower is set up before the load starts, so a change the load causes early is not
    // missed. The payment controller must not be null, as it is used here without a test.
    new ControllerFollower(this, {_d.payment}, [this] { refresh(); });
    runDetached(_d.payment->getWalletPaymentList(),
                QStringLiteral("carregar os pagamentos da carteira"));
    refresh();
}

PaymentHistoryScreen::~PaymentHistoryScreen() = default;

void PaymentHistoryScreen::refresh() {
    const auto& payments = _d.payment->transactions();
    if (!payments) {
        _model->setPayments({});
        // No list yet means either still loading or failed, and only the failure flag tells them
        // apart. The rows are emptied in both cases.
        _body->setCurrentIndex(_d.payment->paymentListFailed() ? 2 : 0);
        return;
    }
    _model->setPayments(*payments);
    _body->setCurrentIndex(payments->isEmpty() ? 2 : 1);
}
