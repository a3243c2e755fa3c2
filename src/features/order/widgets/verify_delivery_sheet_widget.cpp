/*
 * Confirms a delivery from a bottom sheet, asking for a four-digit code first when verification is
 * on. Typed digits go straight to the order controller through setOtp(), and refresh() derives the
 * button, spinner and resend link from the code's length and the controller's state. Pressing the
 * button starts a detached coroutine that changes the order's status and works on copies, since
 * the sheet may close before it ends. show() wraps all this in one awaitable call that yields the
 * sheet's answer as a bool.
 */
#include "features/order/widgets/verify_delivery_sheet_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/delivery_sheet_frame.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

// After the sheet has closed: the sheet may be gone, so only the copied dependencies are used.
QCoro::Task<> deliverWithCode(OrderScreenDeps deps, qint64 orderId, bool cash) {
    // The copied struct holds plain pointers, so the objects behind them must outlive this task
    // even though the sheet need not.
    if (!deps.orders) co_return;
    OrderController* orders = deps.orders;
    // The code is not an argument here: the sheet has already handed it to the controller through
    // setOtp().
    const bool delivered = co_await orders->updateOrderStatus(orderId, OrderStatus::delivered);
    // A failed change stops here, with no reload and no navigation.
    if (!delivered) co_return;
    if (deps.profile)
        runDetached(deps.profile->getProfile(), QStringLiteral("perfil após entrega"));
    // Both reloads run detached, so the navigation below does not wait for them.
    runDetached(orders->getCurrentOrders(), QStringLiteral("pedidos após entrega"));
    // With money to collect the opener shows the money sheet next.
    if (!cash) Navigation::offAllNamed(RouteHelper::initial);
}

QCoro::Task<> resendCode(OrderController* orders, qint64 orderId) {
    co_await orders->sendDeliveredNotification(orderId);
}

// The message key doubles as the label's object name, so changing a key also changes the name by
// which the label is found.
QLabel* verifyText(QWidget* parent, const QString& key, const QFont& font, const char* role) {
    auto* label = new QLabel(Messages::text(key), parent);
    label->setObjectName(key);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setProperty("themeRole", QLatin1String(role));
    return label;
}

}  // namespace

DeliveryCodeField::DeliveryCodeField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("deliveryCodeField"));
    setMaxLength(length);
    // The pattern accepts zero to four digits so that partial input can be typed; refresh() is
    // what demands the full length.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setFont(robotoBold(22));
    // The boxes are painted at fixed pixel positions, so the field must not be stretched by a
    // layout.
    setFixedSize(sizeHint());
    _slideIn = new QVariantAnimation(this);
    _slideIn->setStartValue(1.0);
    _slideIn->setEndValue(0.0);
    _slideIn->setDuration(slideMs);
    _slideIn->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slideIn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _slide = v.toDouble();
        update();
    });
    // textEdited is sent for the user's edits and not for setText(), so text set by code appears
    // in place without the slide.
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { _slideIn->start(); });
}

DeliveryCodeField::~DeliveryCodeField() = default;

QSize DeliveryCodeField::sizeHint() const {
    // Four boxes of 50 with three gaps of 12 make 236, which is where the last box painted below
    // ends.
    return {4 * 50 + 3 * 12, 56};
}

// The base class's painting is replaced entirely, so no caret is drawn; the accent-coloured
// underline marks the position instead.
void DeliveryCodeField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString typed = text();
    const QColor ink = palette().color(QPalette::Text);
    const QColor accent = palette().color(QPalette::Highlight);
    p.setFont(font());
    for (int i = 0; i < length; ++i) {
        // The step of 62 is a box of 50 plus its gap of 12, matching sizeHint(); the 4 pixels
        // taken off the height leave room for the underline.
        const QRect box(i * 62, 0, 50, height() - 4);
        // With two digits typed the third box is marked; with all four typed the mark stays on the
        // last box instead of running past it.
        const bool current = hasFocus() && i == qMin(int(typed.size()), length - 1);
        p.setPen(QPen(current ? accent : palette().color(QPalette::PlaceholderText), 2));
        p.drawLine(box.bottomLeft() + QPoint(0, 2), box.bottomRight() + QPoint(0, 2));
        if (i >= typed.size()) continue;
        QRect glyph = box;
        // Only the newest digit moves. At height 56 the box is 52 high, so the digit starts 52
        // pixels down at _slide 1 and rests in its box at 0.
        if (i == typed.size() - 1) glyph.translate(0, int(_slide * box.height()));
        p.setPen(ink);
        p.drawText(glyph, Qt::AlignCenter, typed.at(i));
    }
}

VerifyDeliverySheetWidget::VerifyDeliverySheetWidget(OrderScreenDeps deps, qint64 orderId,
                                                     bool verification, bool cash, QWidget* parent)
    : QFrame(parent), _deps(deps), _orderId(orderId), _verification(verification), _cash(cash) {
    QVBoxLayout* column = DeliverySheetFrame::setUp(this, "verifyDeliverySheet");
    // Clears any code left in the controller by an earlier sheet; without verification nothing
    // else here sets it.
    if (_deps.orders) _deps.orders->setOtp(QString());

    if (_verification) {
        column->addWidget(
            verifyText(this, QStringLiteral("otp_verification"), robotoBold(18), "bodyText"));
        column->addWidget(
            verifyText(this, QStringLiteral("enter_otp_number"), robotoRegular(14), "bodyText"));
        _code = new DeliveryCodeField(this);
        column->addWidget(_code, 0, Qt::AlignHCenter);
        // textChanged also covers changes made by code, so the controller's copy and the button
        // follow the field however it is filled.
        connect(_code, &QLineEdit::textChanged, this, [this](const QString& code) {
            if (_deps.orders) _deps.orders->setOtp(code);
            refresh();
        });
        column->addWidget(verifyText(this, QStringLiteral("collect_otp_from_customer"),
                                     robotoRegular(14), "bodyText"));
    }

    _button = new CustomButtonWidget(
        Messages::text(_verification ? QStringLiteral("verify") : QStringLiteral("ok")),
        [this] { press(); }, this);
    _button->setObjectName(QStringLiteral("verifyDeliveryButton"));
    column->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("verifyDeliverySpinner"));
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    if (_verification) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addStretch();
        auto* hint =
            new QLabel(Messages::text(QStringLiteral("did_not_receive_user_notification")), this);
        hint->setFont(robotoRegular(12));
        hint->setProperty("themeRole", QStringLiteral("hint"));
        row->addWidget(hint);
        _resend = new QPushButton(Messages::text(QStringLiteral("resend_it")), this);
        _resend->setObjectName(QStringLiteral("resendCode"));
        _resend->setFont(robotoMedium(12));
        _resend->setProperty("themeRole", QStringLiteral("textButton"));
        _resend->setCursor(Qt::PointingHandCursor);
        connect(_resend, &QPushButton::clicked, this, [this] {
            if (_deps.orders)
                runDetached(resendCode(_deps.orders, _orderId),
                            QStringLiteral("reenviar código de entrega"));
        });
        row->addWidget(_resend);
        row->addStretch();
        column->addLayout(row);
    }

    // Connected only now because refresh() uses the button and spinner, which must exist before a
    // signal can reach it.
    if (_deps.orders) {
        connect(_deps.orders, &Controller::changed, this, &VerifyDeliverySheetWidget::refresh);
        connect(_deps.orders, &OrderController::isLoadingChanged, this,
                &VerifyDeliverySheetWidget::refresh);
    }
    // Sets the starting state: without this call the button and the spinner would both show until
    // the first signal.
    refresh();
    if (_code) _code->setFocus();
}

VerifyDeliverySheetWidget::~VerifyDeliverySheetWidget() = default;

bool VerifyDeliverySheetWidget::showsSpinner() const {
    return !_spinner->isHidden();
}

// The button and the spinner swap places, so one of them is visible at any time. It runs on
// controller signals as well as on typing and can be called repeatedly.
void VerifyDeliverySheetWidget::refresh() {
    const bool loading = _deps.orders && _deps.orders->isLoading();
    _button->setVisible(!loading);
    _spinner->setVisible(loading);
    // Without verification the sheet is ready at once; with it, three digits still leave the
    // button an empty handler and the fourth connects press().
    const bool complete =
        !_verification || (_code && _code->text().size() == DeliveryCodeField::length);
    _button->setOnPressed(complete ? std::function<void()>([this] { press(); })
                                   : std::function<void()>());
    // The link is hidden while a code is being sent, which keeps a second request from being
    // started from here.
    if (_resend) _resend->setVisible(!(_deps.orders && _deps.orders->otpSending()));
}

void VerifyDeliverySheetWidget::press() {
    // Ignores a press that arrives while the controller is loading, even if the button has not
    // been hidden yet.
    if (_deps.orders && _deps.orders->isLoading()) return;
    // The dependencies, id and cash flag are passed by value, so nothing in the coroutine refers
    // back to this sheet.
    runDetached(deliverWithCode(_deps, _orderId, _cash), QStringLiteral("confirmar entrega"));
}

QCoro::Task<bool> VerifyDeliverySheetWidget::show(OrderScreenDeps deps, qint64 orderId,
                                                  bool verification, bool cash) {
    // Everything is captured by value, so the factory does not depend on this function's
    // parameters when it is called.
    const ViewFactory sheet = [deps, orderId, verification, cash] {
        return new VerifyDeliverySheetWidget(deps, orderId, verification, cash);
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::bottomSheet, sheet);
    // A sheet closed without an answer gives an invalid QVariant, which converts to false and so
    // reads as not delivered.
    co_return answer.toBool();
}
