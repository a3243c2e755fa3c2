/*
 * Lets the user type the recovery code, check it and ask for a new one. Typed digits go straight
 * to the controller; its change signal and the countdown's callback both lead to refresh, which
 * derives the widgets' state from the controller, the countdown and the resending flag. The verify
 * and resend methods check whether a request may start and then run it as a detached coroutine,
 * which looks whether the screen still exists before going on after the wait.
 */
#include "features/forgot_password/screens/verification_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/helpers/resend_countdown.h"
#include "features/forgot_password/screens/recovery_page.h"
#include "features/forgot_password/widgets/verification_code_field.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "util/debounce_timer.h"
#include "util/messages.h"

namespace {

const QString resetPasswordPage = QStringLiteral("reset-password");

void showFailure(const ResponseModel& result) {
    // An empty message was already shown by the REST client.
    if (!result.message.value_or(QString()).isEmpty()) showCustomSnackBar(*result.message);
}

}  // namespace

// Static coroutines with a guarded pointer and their own copy of the address, because the screen
// can be closed while a request runs. The pointer is then null after the wait, and the flow ends
// without touching the screen.
struct VerificationScreenFlows final {
    static QCoro::Task<> verify(QPointer<VerificationScreen> screen, QString email) {
        ForgotPasswordController& controller = screen->_controller;
        const ResponseModel result = co_await controller.verifyToken(email);
        if (!screen) co_return;
        if (result.isSuccess) {
            Navigation::toNamed(RouteHelper::getResetPasswordRoute(
                email, controller.verificationCode(), resetPasswordPage));
        } else {
            showFailure(result);
        }
    }

    static QCoro::Task<> resend(QPointer<VerificationScreen> screen, QString email) {
        ForgotPasswordController& controller = screen->_controller;
        screen->_resending = true;
        // A new code makes the one typed an old one: the controller forgets it, the boxes too.
        screen->_code->clear();
        // Clearing the boxes does not report a change, so the resend link is disabled here instead
        // of waiting for the controller to notify.
        screen->refresh();
        const ResponseModel result = co_await controller.forgotPassword(email);
        if (!screen) co_return;
        screen->_resending = false;
        if (result.isSuccess) {
            // The wait starts anew only after a successful request. A failure leaves the countdown
            // as it was, so the refresh below can enable the link for another try.
            screen->_countdown->start();
            showCustomSnackBar(Messages::text(QStringLiteral("resend_code_successful")), false);
        } else {
            showFailure(result);
        }
        screen->refresh();
    }
};

VerificationScreen::VerificationScreen(QString email, ForgotPasswordController& controller,
                                       std::unique_ptr<DebounceTimer> timer, QWidget* parent)
    : QWidget(parent), _email(std::move(email)), _controller(controller) {
    setObjectName(QStringLiteral("verificationScreen"));
    QVBoxLayout* column =
        RecoveryPage::setUp(this, Messages::text(QStringLiteral("forgot_password")));
    QWidget* content = column->parentWidget();
    column->addSpacing(30);

    const ConfigModel* config = ServerConfig::current();
    if (config && config->demo.value_or(false)) {
        _message = new QLabel(Messages::text(QStringLiteral("for_demo_purpose")), content);
    } else {
        // Both texts are escaped because the label reads them as HTML. The two-argument arg fills
        // both places in one pass, so a "%2" inside the first text is not replaced.
        _message =
            new QLabel(QStringLiteral("%1 <b>%2</b>")
                           .arg(Messages::text(QStringLiteral("enter_the_verification_sent_to"))
                                    .toHtmlEscaped(),
                                _email.toHtmlEscaped()),
                       content);
        _message->setTextFormat(Qt::RichText);
        // This width also marks the label for the height step below, which the demo text skips.
        _message->setFixedWidth(messageWidth);
    }
    _message->setObjectName(QStringLiteral("verificationMessage"));
    _message->setProperty("themeRole", QStringLiteral("bodyText"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    // Set before the height is measured below, since heightForWidth wraps the text in the label's
    // current font.
    _message->setFont(robotoRegular(14));
    // A centred label does not grow for its wrapped lines by itself: the address may need two.
    if (_message->width() == messageWidth)
        _message->setMinimumHeight(_message->heightForWidth(messageWidth));
    column->addWidget(_message, 0, Qt::AlignHCenter);

    _code = new VerificationCodeField(
        [this](const QString& code) { _controller.updateVerificationCode(code); }, content);
    column->addWidget(_code);

    _progress = new CircularProgressWidget(content);
    _progress->setObjectName(QStringLiteral("verificationProgress"));
    _progress->setFixedSize(36, 36);
    column->addWidget(_progress, 0, Qt::AlignHCenter);
    _verify = new CustomButtonWidget(
        Messages::text(QStringLiteral("verify")), [this] { verify(); }, content);
    _verify->setObjectName(QStringLiteral("verificationVerify"));
    column->addWidget(_verify);

    auto* resendRow = new QHBoxLayout();
    resendRow->addStretch(1);
    auto* notReceived =
        new QLabel(Messages::text(QStringLiteral("did_not_receive_the_code")), content);
    notReceived->setObjectName(QStringLiteral("verificationNotReceived"));
    notReceived->setProperty("themeRole", QStringLiteral("secondaryText"));
    resendRow->addWidget(notReceived);
    _resend = new QPushButton(content);
    _resend->setObjectName(QStringLiteral("verificationResend"));
    _resend->setProperty("themeRole", QStringLiteral("textButton"));
    _resend->setFlat(true);
    _resend->setCursor(Qt::PointingHandCursor);
    connect(_resend, &QPushButton::clicked, this, &VerificationScreen::resend);
    resendRow->addWidget(_resend);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
    column->addStretch(1);

    _countdown = std::make_unique<ResendCountdown>(std::move(timer), [this] { refresh(); });
    connect(&_controller, &Controller::changed, this, &VerificationScreen::refresh);
    // Started last, because its callback runs refresh, which needs the countdown itself and the
    // spinner, button and link made above.
    _countdown->start();
}

// Defined here, where ResendCountdown is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
VerificationScreen::~VerificationScreen() = default;

int VerificationScreen::seconds() const {
    return _countdown->seconds();
}

void VerificationScreen::verify() {
    if (_controller.isLoading() ||
        _controller.verificationCode().size() != VerificationCodeField::length)
        return;
    runDetached(VerificationScreenFlows::verify(this, _email), QStringLiteral("verify code"));
}

void VerificationScreen::resend() {
    // The countdown is restarted only after a successful answer, so canResend can still hold while
    // the request runs; the flag is what stops a second click then.
    if (!_countdown->canResend() || _resending) return;
    runDetached(VerificationScreenFlows::resend(this, _email), QStringLiteral("resend code"));
}

// With three digits neither the verify button nor the spinner shows. With four the button shows,
// and the spinner takes its place while the controller is loading.
void VerificationScreen::refresh() {
    const bool complete = _controller.verificationCode().size() == VerificationCodeField::length;
    const bool loading = _controller.isLoading();
    _progress->setVisible(complete && loading);
    _verify->setVisible(complete && !loading);
    _resend->setText(
        ResendCountdown::label(Messages::text(QStringLiteral("resend_it")), _countdown->seconds()));
    _resend->setEnabled(_countdown->canResend() && !_resending);
}
