/*
 * Builds a confirmation dialog whose look follows the controller's loading state. Confirming only
 * starts the controller's task; the dialog keeps no result or busy flag of its own. Controller
 * changes lead to refresh(), which reads the state afresh and swaps the caption of "ok" for a
 * spinner or back.
 */
#include "features/payment/widgets/wallet_adjustment_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

// The controller must not be null: the first refresh() reads it before the constructor ends.
WalletAdjustmentDialog::WalletAdjustmentDialog(PaymentController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    QVBoxLayout* column = DialogFrame::setUp(this, "walletAdjustmentDialog");
    column->setSpacing(16);
    QLabel* title = themedLabel(Messages::text(QStringLiteral("cash_adjustment")),
                                {"bodyText", 18, QFont::Bold, TextWrap::words}, this,
                                QStringLiteral("adjustmentTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* description = themedLabel(Messages::text(QStringLiteral("cash_adjustment_description")),
                                      {"bodyText", 14, QFont::Normal, TextWrap::words}, this,
                                      QStringLiteral("adjustmentDescription"));
    description->setAlignment(Qt::AlignCenter);
    column->addWidget(description);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = new QPushButton(Messages::text(QStringLiteral("cancel")), this);
    _cancel->setObjectName(QStringLiteral("adjustmentCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("walletCancelButton"));
    _cancel->setFont(robotoBold(15));
    _cancel->setCursor(Qt::PointingHandCursor);
    // Only navigates back; it does not tell the controller anything, so an adjustment already
    // started is not called off here.
    connect(_cancel, &QPushButton::clicked, this, [] { Navigation::back(); });
    buttons->addWidget(_cancel, 1);
    CustomButtonWidget::Options options;
    options.height = 40;
    _ok = new CustomButtonWidget(
        Messages::text(QStringLiteral("ok")),
        [this] {
            // The click handler does not wait for the task; progress shows up through refresh().
            runDetached(_controller->makeWalletAdjustment(), QStringLiteral("ajustar a carteira"));
        },
        options, this);
    _ok->setObjectName(QStringLiteral("adjustmentOk"));
    // The layout sits on the button itself, which centres the spinner over the place of the
    // caption.
    auto* okLayout = new QHBoxLayout(_ok);
    okLayout->setContentsMargins(0, 0, 0, 0);
    _spinner = new CircularProgressWidget(_ok);
    _spinner->setObjectName(QStringLiteral("adjustmentSpinner"));
    _spinner->setProperty("themeRole", QStringLiteral("walletOnPrimarySpinner"));
    _spinner->setFixedSize(20, 20);
    // Clicks on the spinner pass through to the button beneath it.
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    okLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    buttons->addWidget(_ok, 1);
    column->addLayout(buttons);

    // Followed only now because refresh() uses both _ok and _spinner, which must exist by then.
    new ControllerFollower(this, {_controller}, [this] { refresh(); });
    // Sets the first state without waiting for a change, so a dialog opened during a running
    // adjustment starts with its spinner.
    refresh();
}

WalletAdjustmentDialog::~WalletAdjustmentDialog() = default;

bool WalletAdjustmentDialog::showsSpinner() const {
    // Asks for the spinner's own hidden flag, since isVisible() would also be false while the
    // dialog itself is not on screen.
    return !_spinner->isHidden();
}

void WalletAdjustmentDialog::refresh() {
    const bool busy = _controller->adjustmentLoading();
    _ok->setLabel(busy ? QString() : Messages::text(QStringLiteral("ok")));
    _spinner->setVisible(busy);
}
