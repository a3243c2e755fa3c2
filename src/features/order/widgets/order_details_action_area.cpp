/*
 * Builds the strip of controls at the foot of an order and runs the multi-step action behind each
 * of them. The follower calls rebuild(), which boils the selected order, profile and configuration
 * down to a Shown snapshot and replaces the content widget only when that snapshot differs from
 * the last one. Buttons and the slider start the free coroutines of the anonymous namespace
 * through runDetached(), handing them copies of the dependencies and of the order or its id. The
 * slider and the completion button go through runSlideStep() and runCompletion(), which read the
 * member order when triggered rather than the one present when the control was built.
 */
#include "features/order/widgets/order_details_action_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/models/config_model.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/input_dialog_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/widgets/camera_button_sheet_widget.h"
#include "features/order/widgets/cancellation_dialogue_widget.h"
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"
#include "features/order/widgets/dialog_image_widget.h"
#include "features/order/widgets/slider_button_widget.h"
#include "features/order/widgets/verify_delivery_sheet_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/busy_source_registry.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "platform/vibrator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

const QString actionWarningAsset = QStringLiteral("assets/image/warning.png");
const QColor revertOrange(0xE6, 0x51, 0x00);
const QColor photoRemoveRed(0xE5, 0x39, 0x35);

// Read afresh on each call. With no configuration, or with the setting left unset, verification
// counts as off.
bool verificationOn() {
    const ConfigModel* config = ServerConfig::current();
    return config && config->orderDeliveryVerification.value_or(false);
}

// Without a configuration photo upload counts as off, so the delivery step is chosen as if no
// photos were wanted.
bool photoUploadOn() {
    const ConfigModel* config = ServerConfig::current();
    return config && config->dmPictureUploadStatus;
}

// Starts two independent reloads and waits for neither, so a caller must not expect fresh profile
// or order data on return. A missing controller just drops its own reload.
void reloadAfterStep(const OrderScreenDeps& deps) {
    if (deps.profile) runDetached(deps.profile->getProfile(), QStringLiteral("perfil após status"));
    if (deps.orders)
        runDetached(deps.orders->getCurrentOrders(), QStringLiteral("pedidos após status"));
}

// Every step below runs on copies: the area may be rebuilt or closed while it waits.
QCoro::Task<> statusStep(OrderScreenDeps deps, qint64 orderId, OrderStatus status,
                         OrderController::StatusChange change) {
    if (!deps.orders) co_return;
    const bool changed = co_await deps.orders->updateOrderStatus(orderId, status, change);
    // A false result leaves the lists as they are; only a change that went through is worth a
    // reload.
    if (changed) reloadAfterStep(deps);
}

// Asks before confirming. The dialog's result is not used: the yes callback starts statusStep() as
// its own detached task, so the update does not depend on this coroutine still running, and any
// other way out of the dialog changes nothing.
QCoro::Task<> confirmOrderStep(OrderScreenDeps deps, qint64 orderId) {
    ConfirmationDialogWidget::Options question;
    question.icon = actionWarningAsset;
    question.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
    question.description = Messages::text(QStringLiteral("you_want_to_confirm_this_order"));
    // Captured by value, because the callback is stored in the dialog's options and is called
    // later.
    question.onYes = [deps, orderId] {
        OrderController::StatusChange change;
        change.back = true;
        runDetached(statusStep(deps, orderId, OrderStatus::confirmed, change),
                    QStringLiteral("confirmar pedido"));
    };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question), false);
    co_await std::move(shown);
}

// Prints the order lines the controller holds at this moment, as they are not taken from the order
// passed in. It quietly does nothing when printing is switched off for this order type, when no
// lines are loaded or when the printing helper refuses them.
QCoro::Task<> printKitchenTickets(OrderScreenDeps deps, OrderModel order) {
    OrderPrinting* printing = deps.printing;
    if (!printing || !deps.orders || !printing->switchFor(order.orderType)) co_return;
    const std::optional<QList<OrderDetailsModel>>& lines = deps.orders->orderDetailsList();
    if (!lines || lines->isEmpty()) co_return;
    // The reference above points into the controller, whose list may be replaced by a reload while
    // printOrder() is suspended, so the printing works on its own copy.
    const QList<OrderDetailsModel> copy = *lines;
    if (!printing->canPrintOrderDetails(copy)) co_return;
    OrderPrintOptions options;
    options.skipDefaultPrinter = true;
    try {
        co_await printing->printOrder(order, copy, options);
    } catch (...) {
        // The status change stands whatever the printers do.
    }
}

// Moves the order to processing with the entered minutes, then reloads, then prints. The tickets
// come last and only after a successful update, so a rejected change never reaches the kitchen.
QCoro::Task<> processingStep(OrderScreenDeps deps, OrderModel order, QString minutes) {
    if (!deps.orders || !order.id) co_return;
    OrderController::StatusChange change;
    change.processingTime = minutes;
    const bool changed =
        co_await deps.orders->updateOrderStatus(*order.id, OrderStatus::processing, change);
    if (!changed) co_return;
    // Started before the printing, so the screen does not have to wait for the printers to get its
    // new data.
    reloadAfterStep(deps);
    co_await printKitchenTickets(deps, order);
}

// Collects the preparation time and leaves the actual status change to processingStep(), which
// starts from the submit callback. Closing the dialog without submitting leaves the order
// untouched.
QCoro::Task<> askProcessingTimeStep(OrderScreenDeps deps, OrderModel order) {
    InputDialogWidget::Options question;
    question.icon = actionWarningAsset;
    question.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
    question.description = Messages::text(QStringLiteral("enter_processing_time_in_minutes"));
    question.onSubmit = [deps, order](const QString& minutes) {
        // Leaves the input dialog before the update begins. The text arrives as a reference, but
        // processingStep() takes it by value, so the coroutine keeps its own string after this
        // callback returns.
        Navigation::back();
        runDetached(processingStep(deps, order, minutes), QStringLiteral("tempo de preparo"));
    };
    QCoro::Task<QVariant> shown = InputDialogWidget::show(std::move(question), deps.busy);
    co_await std::move(shown);
}

// Shared by the finalise button and by the slider's checkout step. The order is moved on into the
// payment sheet, and without a checkout helper nothing opens.
QCoro::Task<> openDeliveryCheckout(OrderScreenDeps deps, OrderModel order) {
    if (!deps.checkout) co_return;
    co_await deps.checkout->showOrderPaymentSheetForDelivery(std::move(order));
}

// Takes one of two routes to a completed delivery. If the rules ask for a code, the code sheet
// comes first and the money sheet follows only when needed; otherwise the money sheet opens
// straight away and gets true as its last argument instead of false. An order without an id ends
// here.
QCoro::Task<> completionFlow(OrderScreenDeps deps, OrderModel order) {
    if (!order.id) co_return;
    const qint64 id = *order.id;
    // Setting, payment kind and amount are fixed before the first wait, so both sheets work from
    // the same facts even if the controller reloads the order in between.
    const bool verification = verificationOn();
    const bool cash = OrderDetailsRules::isCashOnDelivery(order);
    const double amount = OrderDetailsRules::amountToCollect(order);
    if (OrderDetailsActionRules::completionSheet(verification) ==
        OrderCompletionSheet::verifyCode) {
        // The code is sent in a task of its own so that the sheet can open without waiting for the
        // sending to finish.
        if (deps.orders)
            runDetached(
                [](OrderController* orders, qint64 orderId) -> QCoro::Task<> {
                    // The controller and the id come in as parameters, not as captures. Parameters
                    // are copied into the coroutine frame, while captures would live in the lambda
                    // object, a temporary that is gone once this statement ends.
                    co_await orders->sendDeliveredNotification(orderId);
                }(deps.orders, id),
                QStringLiteral("enviar código de entrega"));
        const bool delivered =
            co_await VerifyDeliverySheetWidget::show(deps, id, verification, cash);
        // Both conditions must hold: leaving the code sheet without a delivery ends the flow, and
        // so does an order with no money due after the code. For a delivered order that does owe
        // money, the second sheet gets cash fixed to true and the amount worked out above.
        if (delivered && OrderDetailsActionRules::moneyAfterCode(order))
            co_await CollectMoneyDeliverySheetWidget::show(deps, id, verification, true, amount,
                                                           false);
        co_return;
    }
    co_await CollectMoneyDeliverySheetWidget::show(deps, id, verification, cash, amount, true);
}

// Waits for canOpen() before touching anything, so a refusal leaves the stored cancel reason as it
// was.
QCoro::Task<> cancelStep(OrderScreenDeps deps, OrderModel order) {
    const bool allowed = co_await CancellationDialogueWidget::canOpen(deps);
    if (!allowed || !deps.orders) co_return;
    // The reason lives on the shared controller. It is reset before the dialogue opens so that a
    // choice made for an earlier order does not carry over.
    deps.orders->setOrderCancelReason(QString());
    co_await CancellationDialogueWidget::open(deps, order.id, order.createdVia);
}

// Unlike confirmOrderStep(), this one waits for the answer and makes the change itself: the
// callbacks only send true or false back as the dialog's result.
QCoro::Task<> revertStep(OrderScreenDeps deps, qint64 orderId) {
    ConfirmationDialogWidget::Options question;
    question.icon = actionWarningAsset;
    question.title = QStringLiteral("Reverter pedido?");
    question.description =
        QStringLiteral("O pedido voltará para \"Entregue\" e poderá ser finalizado novamente.");
    question.onYes = [] { Navigation::back(QVariant(true)); };
    question.onNo = [] { Navigation::back(QVariant(false)); };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    // A dialog closed without either button yields an invalid QVariant, whose toBool() is false,
    // so dismissing it counts as no.
    if (!answer.toBool() || !deps.orders) co_return;
    OrderController::StatusChange change;
    // The answer callback has already gone back once to close the dialog, so the update is told
    // not to pop again.
    change.popOnComplete = false;
    co_await deps.orders->updateOrderStatus(orderId, OrderStatus::delivered, change);
}

// The outlined button in dark orange with the undo icon.
class RevertOrderButton final : public QPushButton {
public:
    // The text is set on the button even though painting is done by hand, because paintEvent()
    // measures and draws text().
    explicit RevertOrderButton(QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("revertToDelivered"));
        setText(QStringLiteral("Reverter para Entregue"));
        setFixedHeight(45);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    // Replaces the push button's own painting entirely, so the style draws no background, hover or
    // pressed look here.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(revertOrange, 1.5));
        p.setBrush(Qt::NoBrush);
        // The 1.5 wide pen reaches 0.75 to each side of the path; the inset of 1 keeps the outline
        // from being cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        const QFont font = robotoBold(16);
        const QFont icon = AppFonts::iconFont(22);
        const int textWidth = QFontMetrics(font).horizontalAdvance(text());
        // Icon, gap and text are centred as one group. With a width of 300 and a text of 170 the
        // total is 200 and left is 50, so the icon starts at 50 and the text at 80, which is left
        // + 30. Changing the icon size or the gap means changing that 30 too.
        const int total = 22 + 8 + textWidth;
        const int left = (width() - total) / 2;
        p.setPen(revertOrange);
        p.setFont(icon);
        p.drawText(QRect(left, 0, 22, height()), Qt::AlignCenter, MaterialIcons::undo);
        p.setFont(font);
        p.drawText(QRect(left + 30, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }
};

// One picked proof photo with the red delete icon at its top right.
class ProofPhotoThumb final : public QWidget {
public:
    // Loads the picture from the file right here. A file that cannot be read leaves a null pixmap,
    // which is painted as a grey square; its delete icon still works, so such an entry can be
    // taken off the list.
    ProofPhotoThumb(const QString& file, std::function<void()> onRemove, QWidget* parent)
        : QWidget(parent), _picture(file) {
        setObjectName(QStringLiteral("proofPhoto"));
        setFixedSize(60, 60);
        auto* remove = new QPushButton(MaterialIcons::bin, this);
        remove->setObjectName(QStringLiteral("removeProofPhoto"));
        remove->setFont(AppFonts::iconFont(16));
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(22, 22);
        // Puts the 22 wide button at x = 38, flush with the top right corner of the 60 wide
        // thumbnail.
        remove->move(60 - 22, 0);
        QPalette red = remove->palette();
        red.setColor(QPalette::ButtonText, photoRemoveRed);
        remove->setPalette(red);
        remove->setStyleSheet(QString());
        connect(remove, &QPushButton::clicked, this, [onRemove] {
            if (onRemove) onRemove();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (_picture.isNull()) {
            p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
            return;
        }
        p.drawPixmap(rect(), _picture.scaled(size(), Qt::KeepAspectRatioByExpanding,
                                             Qt::SmoothTransformation));
    }

private:
    QPixmap _picture;
};

// The strip's ground: a light tint of the accent colour.
class ProofPhotoStrip final : public QWidget {
public:
    ProofPhotoStrip() { setObjectName(QStringLiteral("proofPhotoStrip")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The accent is read from the palette at paint time and drawn at a tenth of full opacity,
        // so the tint mixes with the background beneath and follows a palette change.
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlphaF(0.1);
        p.fillRect(rect(), tint);
    }
};

// The 60 × 60 camera tile of the photo strip.
class ProofCameraTile final : public QPushButton {
public:
    explicit ProofCameraTile(QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("proofCameraTile"));
        setFixedSize(60, 60);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = palette().color(QPalette::Highlight);
        p.setPen(QPen(accent, 1));
        p.setBrush(palette().color(QPalette::Base));
        // An inset of half a pixel puts the 1 pixel pen on pixel centres, from 0.5 to 59.5, which
        // keeps the border sharp and inside the tile.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setPen(accent);
        p.setFont(AppFonts::iconFont(26));
        p.drawText(rect(), Qt::AlignCenter, MaterialIcons::cameraAlt);
    }
};

}  // namespace

OrderDetailsActionArea::OrderDetailsActionArea(OrderScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("orderDetailsActionArea"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    new ControllerFollower(this, {_deps.orders, _deps.profile}, [this] { rebuild(); });
    // Fills the area once at construction, so it has content without waiting for a controller to
    // notify.
    rebuild();
}

// Nothing is cancelled here: steps already started go on with their own copies after the area is
// gone.
OrderDetailsActionArea::~OrderDetailsActionArea() = default;

// Refreshes the stored order and conditions first and compares afterwards, so the slider acts on
// current data even when the visible content is kept. A new fact that should change what is drawn
// must become part of Shown, otherwise a change in it alone leaves the old content standing.
void OrderDetailsActionArea::rebuild() {
    _order = _deps.orders ? _deps.orders->selectedOrder() : std::nullopt;
    const ConfigModel* config = ServerConfig::current();
    OrderDetailsInputs inputs;
    inputs.selfDelivery =
        _deps.profile && OrderBoardRules::isSelfDelivery(_deps.profile->profileModel());
    inputs.hasSubscriptionModel = _deps.orders && _deps.orders->subscriptionModel().has_value();
    inputs.deliveryPhotoPanelOpen = _deps.orders && _deps.orders->deliveryPhotoPanelOpen();
    _conditions = OrderDetailsRules::conditions(_order, config, inputs);

    Shown next;
    next.action = OrderDetailsActionRules::actionArea(
        _order, _conditions, config && config->canceledByRestaurant.value_or(false));
    // The panel needs an order in its photo step that is not yet delivered; reaching delivered
    // takes the panel away even if the conditions still report the step.
    next.photoPanel =
        _order && _conditions.photoStep && _order->orderStatus != OrderStatus::delivered;
    // Photos enter the comparison only while the panel is visible, so a change in them does not
    // rebuild an area that does not show them.
    if (next.photoPanel && _deps.orders) next.photos = _deps.orders->proofPhotos();
    next.orderId = _order ? _order->id : std::nullopt;
    next.status = _order ? _order->orderStatus : std::nullopt;
    // The initial Shown has built set to false, so the first call always differs and creates the
    // content, even when there is no order and nothing else to tell the two apart.
    next.built = true;
    if (next == _shown) return;
    _shown = next;

    if (_content) {
        // Hidden at once because deleteLater() waits for the event loop, and old and new content
        // would otherwise share the column until then. The deletion is deferred because a rebuild
        // may be set off from a handler of a control inside this very widget, such as a photo's
        // delete icon.
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (_shown.photoPanel) column->addWidget(buildPhotoPanel(_content));
    if (QWidget* action = buildAction(_content)) column->addWidget(action);
    _column->addWidget(_content);
    // With neither a panel nor an action the empty content stays hidden and takes no room in the
    // column.
    _content->setVisible(_shown.photoPanel || _shown.action.kind != OrderActionKind::none);
}

// Builds the caption and the strip from the photos in _shown, so the strip matches the snapshot
// that the next rebuild compares against.
QWidget* OrderDetailsActionArea::buildPhotoPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("deliveryPhotoPanel"));
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption =
        new QLabel(Messages::text(QStringLiteral("completed_after_delivery_picture")), panel);
    caption->setFont(robotoMedium(14));
    caption->setProperty("themeRole", QStringLiteral("bodyText"));
    column->addWidget(caption);

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("deliveryPhotoStrip"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Room for the 60 high tiles plus the strip's margins of 10 above and below.
    scroll->setFixedHeight(80);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip stretches to the viewport while its tiles fit and scrolls sideways once they do
    // not. Five tiles need 5 × 60 + 4 × 10 + 2 × 10 = 360 pixels.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands its ownership to the scroll area.
    auto* strip = new ProofPhotoStrip;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    OrderController* orders = _deps.orders;
    for (int i = 0; i < _shown.photos.size(); ++i) {
        // Each thumbnail remembers its position in the controller's list. Removing one shifts
        // those behind it, and the changed photo list makes the next rebuild() create thumbnails
        // with fresh positions.
        row->addWidget(new ProofPhotoThumb(
            _shown.photos[i],
            [orders, i] {
                if (orders) orders->removePrescriptionImage(i);
            },
            strip));
    }
    // The camera tile disappears once the limit is reached: with four photos it takes the fifth
    // place, with five there is none.
    if (_shown.photos.size() < maxProofPhotos) {
        auto* tile = new ProofCameraTile(strip);
        const OrderScreenDeps deps = _deps;
        connect(tile, &QPushButton::clicked, this, [deps] {
            runDetached(CameraButtonSheetWidget::show(deps), QStringLiteral("folha da câmera"));
        });
        row->addWidget(tile);
    }
    row->addStretch();
    scroll->setWidget(strip);
    column->addWidget(scroll);
    return panel;
}

// Makes the one control for the current action, or returns null when there is none, which the
// caller must check. The finalise, revert, cancel and confirm handlers capture the order or its id
// as it is at build time; completion and slide go through this object and use _order when
// triggered.
QWidget* OrderDetailsActionArea::buildAction(QWidget* parent) {
    const OrderScreenDeps deps = _deps;
    const std::optional<OrderModel> order = _order;
    switch (_shown.action.kind) {
        case OrderActionKind::none:
            return nullptr;
        case OrderActionKind::finalizeOrder: {
            auto* button = new CustomButtonWidget(
                QStringLiteral("Finalizar pedido"),
                [deps, order] {
                    if (order)
                        runDetached(openDeliveryCheckout(deps, *order),
                                    QStringLiteral("finalizar pedido"));
                },
                parent);
            button->setObjectName(QStringLiteral("finalizeOrder"));
            return button;
        }
        case OrderActionKind::revertToDelivered: {
            auto* button = new RevertOrderButton(parent);
            const qint64 id = order && order->id ? *order->id : 0;
            connect(button, &QPushButton::clicked, this, [deps, id] {
                runDetached(revertStep(deps, id), QStringLiteral("reverter para entregue"));
            });
            return button;
        }
        case OrderActionKind::completeDelivery: {
            auto* button = new CustomButtonWidget(
                Messages::text(QStringLiteral("complete_delivery")), [this] { runCompletion(); },
                parent);
            button->setObjectName(QStringLiteral("completeDelivery"));
            return button;
        }
        // A plain notice with no handler: in this state there is nothing to press.
        case OrderActionKind::foodOnTheWay: {
            auto* frame = new QFrame(parent);
            frame->setObjectName(QStringLiteral("foodOnTheWay"));
            frame->setProperty("themeRole", QStringLiteral("card"));
            frame->setAttribute(Qt::WA_StyledBackground);
            frame->setFrameShape(QFrame::Box);
            auto* line = new QHBoxLayout(frame);
            line->setContentsMargins(10, 12, 10, 12);
            auto* label = new QLabel(Messages::text(QStringLiteral("food_is_on_the_way")), frame);
            label->setFont(robotoMedium(14));
            label->setAlignment(Qt::AlignCenter);
            label->setProperty("themeRole", QStringLiteral("primaryText"));
            line->addWidget(label);
            return frame;
        }
        case OrderActionKind::cancelAndConfirm: {
            auto* pair = new QWidget(parent);
            auto* row = new QHBoxLayout(pair);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(10);
            auto* cancel = new QPushButton(Messages::text(QStringLiteral("cancel")), pair);
            cancel->setObjectName(QStringLiteral("cancelOrder"));
            cancel->setProperty("themeRole", QStringLiteral("outlinedButton"));
            cancel->setFixedHeight(40);
            cancel->setFont(robotoBold(16));
            cancel->setCursor(Qt::PointingHandCursor);
            connect(cancel, &QPushButton::clicked, this, [deps, order] {
                if (order) runDetached(cancelStep(deps, *order), QStringLiteral("cancelar pedido"));
            });
            // Cancel and confirm get the same stretch and the same height of 40, so the pair
            // shares the row evenly.
            row->addWidget(cancel, 1);
            CustomButtonWidget::Options filled;
            filled.height = 40;
            const qint64 id = order && order->id ? *order->id : 0;
            auto* confirm = new CustomButtonWidget(
                Messages::text(QStringLiteral("confirm")),
                [deps, id] {
                    runDetached(confirmOrderStep(deps, id), QStringLiteral("confirmar pedido"));
                },
                filled, pair);
            confirm->setObjectName(QStringLiteral("confirmOrder"));
            row->addWidget(confirm, 1);
            return pair;
        }
        case OrderActionKind::slide: {
            SliderButtonWidget::Options options;
            options.action = [this] { runSlideStep(); };
            options.knobColor = palette().color(QPalette::Highlight);
            // The slide direction follows the layout direction, and the knob's arrow is chosen to
            // match, so right-to-left languages get a mirrored control.
            options.leftToRight = layoutDirection() == Qt::LeftToRight;
            options.knobIcon =
                options.leftToRight ? MaterialIcons::doubleArrow : MaterialIcons::arrowBack;
            options.label = _shown.action.slideLabel;
            options.vibrator = _deps.vibrator;
            return new SliderButtonWidget(std::move(options), parent);
        }
    }
    return nullptr;
}

// Decides what a completed slide does, in two stages: slideStep() picks the general step, and only
// deliveryStep falls through to the second switch, where the verification and photo settings
// matter. Without an order or an id the slide has no effect.
void OrderDetailsActionArea::runSlideStep() {
    if (!_order || !_order->id) return;
    // Local copies, since the calls below may lead to a rebuild() that overwrites the members.
    const OrderScreenDeps deps = _deps;
    const OrderModel order = *_order;
    const qint64 id = *order.id;
    switch (OrderDetailsActionRules::slideStep(order, _conditions)) {
        case OrderSlideStep::none:
            return;
        case OrderSlideStep::confirmOrder:
            runDetached(confirmOrderStep(deps, id), QStringLiteral("confirmar pedido"));
            return;
        case OrderSlideStep::markReady:
            runDetached(statusStep(deps, id, OrderStatus::handover, {}),
                        QStringLiteral("pronto para entrega"));
            return;
        case OrderSlideStep::askProcessingTime:
            runDetached(askProcessingTimeStep(deps, order), QStringLiteral("tempo de preparo"));
            return;
        case OrderSlideStep::deliveryCheckout:
            runDetached(openDeliveryCheckout(deps, order), QStringLiteral("finalizar retirada"));
            return;
        case OrderSlideStep::deliveryStep:
            break;
    }
    switch (OrderDetailsActionRules::deliveryStep(order, verificationOn(), photoUploadOn())) {
        case OrderDeliveryStep::sendDelivered:
            runDetached(statusStep(deps, id, OrderStatus::delivered, {}),
                        QStringLiteral("entregar pedido"));
            return;
        case OrderDeliveryStep::takePhotos:
            // The controller's image status is switched before the dialog task starts, and
            // rebuild() reads the panel state from that same controller.
            if (deps.orders) deps.orders->changeDeliveryImageStatus();
            runDetached(DialogImageWidget::show(deps), QStringLiteral("foto da entrega"));
            return;
        case OrderDeliveryStep::complete:
            // If this makes the controller notify, rebuild() runs first and runCompletion() then
            // picks up the refreshed _order, not the local copy.
            if (deps.orders) deps.orders->changeDeliveryImageStatus();
            runCompletion();
            return;
    }
}

// Common end of the completion button and the slider's complete step. The order is copied into the
// coroutine, so later rebuilds cannot change it under the open sheets.
void OrderDetailsActionArea::runCompletion() {
    if (!_order) return;
    runDetached(completionFlow(_deps, *_order), QStringLiteral("concluir entrega"));
}
