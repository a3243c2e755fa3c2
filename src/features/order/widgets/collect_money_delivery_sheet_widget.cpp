/*
 * Builds the closing sheet of a hand-over: the money to collect when the order is paid in cash,
 * then an ok button that gives way to a spinner while the order controller is loading. The sheet
 * holds no loading state; two controller signals lead to refresh(), which reads the controller
 * again. A press either goes straight to the initial route, when a code was verified, or starts
 * deliverWithMoney(), which goes there only after the status change has succeeded. show() wraps
 * all this in a bottom sheet and turns its answer into a bool.
 */
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/delivery_sheet_frame.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// A free coroutine with its arguments taken by value: they live in the coroutine's own frame, so
// nothing here reads the sheet after the wait, when it may be gone.
QCoro::Task<> deliverWithMoney(OrderScreenDeps deps, qint64 orderId) {
    if (!deps.orders) co_return;
    OrderController* orders = deps.orders;
    const bool delivered = co_await orders->updateOrderStatus(orderId, OrderStatus::delivered);
    // A failed status change stops here: no lists are fetched and no route is changed, so the
    // sheet stays as it is.
    if (!delivered) co_return;
    // Both fetches are started detached, so going to the initial route does not wait for them. The
    // profile is optional; without it just the running orders are fetched.
    if (deps.profile)
        runDetached(deps.profile->getProfile(), QStringLiteral("perfil após entrega"));
    runDetached(orders->getCurrentOrders(), QStringLiteral("pedidos após entrega"));
    Navigation::offAllNamed(RouteHelper::initial);
}

}  // namespace

// The texts are made once, here; `amount` is not kept and is not used when `cash` is false. The
// sheet then holds just the handle, the button and the spinner.
CollectMoneyDeliverySheetWidget::CollectMoneyDeliverySheetWidget(OrderScreenDeps deps,
                                                                 qint64 orderId, bool verification,
                                                                 bool cash, double amount,
                                                                 QWidget* parent)
    : QFrame(parent), _deps(deps), _orderId(orderId), _verification(verification) {
    QVBoxLayout* column = DeliverySheetFrame::setUp(this, "collectMoneySheet");
    if (cash) {
        auto* animation = new QLabel(this);
        animation->setObjectName(QStringLiteral("deliveredAnimation"));
        animation->setAlignment(Qt::AlignCenter);
        animation->setFixedSize(150, 150);
        const QString file = AppAssets::path(animationAsset);
        if (QFileInfo::exists(file)) {
            // QLabel does not take ownership of a movie, so the label is made its parent and the
            // two are deleted together.
            auto* movie = new QMovie(file, QByteArray(), animation);
            // A label shows a movie at the movie's own size; scaling the frames to 150 x 150 makes
            // them fill the fixed square.
            movie->setScaledSize(QSize(150, 150));
            animation->setMovie(movie);
            movie->start();
        } else {
            // Without the picture a large check tells the same.
            animation->setFont(AppFonts::iconFont(96));
            // The glyph depends on the icon font set just before; the text font need not have it.
            animation->setText(MaterialIcons::checkCircle);
            animation->setProperty("themeRole", QStringLiteral("successText"));
        }
        column->addWidget(animation, 0, Qt::AlignHCenter);

        auto* collect =
            new QLabel(Messages::text(QStringLiteral("collect_money_from_customer")), this);
        collect->setObjectName(QStringLiteral("collectMoneyText"));
        collect->setFont(robotoMedium(16));
        collect->setAlignment(Qt::AlignCenter);
        collect->setWordWrap(true);
        collect->setProperty("themeRole", QStringLiteral("bodyText"));
        column->addWidget(collect);

        auto* amountRow = new QHBoxLayout;
        amountRow->setSpacing(6);
        // This stretch and the one after the value keep caption and amount together in the middle
        // of the row.
        amountRow->addStretch();
        auto* caption =
            new QLabel(Messages::text(QStringLiteral("order_amount")) + QStringLiteral(":"), this);
        caption->setObjectName(QStringLiteral("orderAmountCaption"));
        caption->setFont(robotoBold(16));
        caption->setProperty("themeRole", QStringLiteral("bodyText"));
        amountRow->addWidget(caption);
        auto* value = new QLabel(PriceConverter::convertPrice(amount), this);
        value->setObjectName(QStringLiteral("orderAmountValue"));
        value->setFont(robotoBold(16));
        value->setProperty("themeRole", QStringLiteral("primaryText"));
        amountRow->addWidget(value);
        amountRow->addStretch();
        column->addLayout(amountRow);
        column->addSpacing(verification ? 20 : 40);
    }

    _button = new CustomButtonWidget(
        Messages::text(QStringLiteral("ok")), [this] { press(); }, this);
    _button->setObjectName(QStringLiteral("collectMoneyButton"));
    column->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("collectMoneySpinner"));
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    // Without a controller nothing is connected and the spinner stays hidden. A press without
    // verification then ends at the first line of deliverWithMoney().
    if (_deps.orders) {
        // Both signals may arrive for one change; refresh() sets the same state again, so that
        // does no harm. With `this` as the context the connections end with the sheet.
        connect(_deps.orders, &Controller::changed, this,
                &CollectMoneyDeliverySheetWidget::refresh);
        connect(_deps.orders, &OrderController::isLoadingChanged, this,
                &CollectMoneyDeliverySheetWidget::refresh);
    }
    // Button and spinner have both just been added, and the controller may already be loading, so
    // the first state is set without waiting for a signal.
    refresh();
}

CollectMoneyDeliverySheetWidget::~CollectMoneyDeliverySheetWidget() = default;

bool CollectMoneyDeliverySheetWidget::showsSpinner() const {
    // isHidden() asks for the spinner's own flag. isVisible() would also be false while the sheet
    // itself is not on the screen.
    return !_spinner->isHidden();
}

// Exactly one of button and spinner is left unhidden, so the sheet offers no press during a
// request.
void CollectMoneyDeliverySheetWidget::refresh() {
    const bool loading = _deps.orders && _deps.orders->isLoading();
    _button->setVisible(!loading);
    _spinner->setVisible(loading);
}

void CollectMoneyDeliverySheetWidget::press() {
    if (_verification) {
        // The code sheet has already sent "delivered".
        Navigation::offAllNamed(RouteHelper::initial);
        return;
    }
    // Hiding the button is not the sole guard: a press that still arrives during a request must
    // not send the status a second time.
    if (_deps.orders && _deps.orders->isLoading()) return;
    runDetached(deliverWithMoney(_deps, _orderId), QStringLiteral("receber e entregar"));
}

QCoro::Task<bool> CollectMoneyDeliverySheetWidget::show(OrderScreenDeps deps, qint64 orderId,
                                                        bool verification, bool cash, double amount,
                                                        bool dismissible) {
    // The factory captures its values by copy, so it does not depend on the caller's variables
    // when it is run.
    const ViewFactory sheet = [deps, orderId, verification, cash, amount, dismissible] {
        auto* widget =
            new CollectMoneyDeliverySheetWidget(deps, orderId, verification, cash, amount);
        widget->setProperty("barrierDismissible", dismissible);
        return widget;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::bottomSheet, sheet);
    // An answer without a value, such as an invalid QVariant, becomes false.
    co_return answer.toBool();
}
