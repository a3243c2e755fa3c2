/*
 * Shows the e-mail field and asks for a recovery code. The button checks the address and starts a
 * detached request on the controller, whose change signal swaps the button for a progress circle
 * while a request runs. When the answer comes, a success opens the verification route with the
 * same address, and a failure shows its message if there is one. The request can outlast the
 * screen, so it follows the screen through a guarded pointer.
 */
#include "features/forgot_password/screens/forget_pass_screen.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/screens/recovery_page.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/email_address.h"
#include "util/messages.h"

struct ForgetPassScreenFlow final {
    // QCoro tasks start running when called, so the screen is still alive at the first line. After
    // the await it may have been closed, and the QPointer then reads null; nothing is opened or
    // shown in that case.
    static QCoro::Task<> request(QPointer<ForgetPassScreen> screen, QString email) {
        ForgotPasswordController& controller = screen->_controller;
        const ResponseModel result = co_await controller.forgotPassword(email);
        if (!screen) co_return;
        if (result.isSuccess) {
            Navigation::toNamed(RouteHelper::getVerificationRoute(email));
        } else if (!result.message.value_or(QString()).isEmpty()) {
            showCustomSnackBar(*result.message);
        }
    }
};

ForgetPassScreen::ForgetPassScreen(ForgotPasswordController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("forgetPassScreen"));
    QVBoxLayout* column =
        RecoveryPage::setUp(this, Messages::text(QStringLiteral("forgot_password")));
    // The column is installed on the page's content widget, which makes that widget the right
    // parent for everything added to it.
    QWidget* content = column->parentWidget();

    auto* prompt = new QLabel(Messages::text(QStringLiteral("please_enter_email")), content);
    prompt->setObjectName(QStringLiteral("forgetPassPrompt"));
    prompt->setProperty("themeRole", QStringLiteral("bodyText"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    prompt->setFont(robotoRegular(16));
    column->addSpacing(30);
    column->addWidget(prompt);

    CustomTextFieldWidget::Options options;
    options.hintText = Messages::text(QStringLiteral("email"));
    options.inputType = TextInputType::emailAddress;
    options.inputAction = TextInputAction::done;
    options.prefixIcon = MaterialIcons::mail;
    _email = new CustomTextFieldWidget(std::move(options), content);
    _email->setObjectName(QStringLiteral("forgetPassEmail"));
    column->addWidget(_email);

    _progress = new CircularProgressWidget(content);
    _progress->setObjectName(QStringLiteral("forgetPassProgress"));
    _progress->setFixedSize(36, 36);
    column->addWidget(_progress, 0, Qt::AlignHCenter);
    _next = new CustomButtonWidget(
        Messages::text(QStringLiteral("next")), [this] { forgetPass(); }, content);
    _next->setObjectName(QStringLiteral("forgetPassNext"));
    column->addWidget(_next);
    column->addStretch(1);

    // The controller can outlive this screen; Qt drops the connection when the screen is
    // destroyed.
    connect(&_controller, &Controller::changed, this, &ForgetPassScreen::refresh);
    // Sets the first state by hand, because the controller may already be loading and no signal
    // announces that.
    refresh();
}

ForgetPassScreen::~ForgetPassScreen() = default;

void ForgetPassScreen::forgetPass() {
    // The button is hidden while a request runs; a call that comes anyway sends nothing more.
    if (_controller.isLoading()) return;
    const QString email = _email->text().trimmed();
    if (email.isEmpty())
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_email_address")));
    if (!EmailAddress::isValid(email))
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_a_valid_email_address")));
    runDetached(ForgetPassScreenFlow::request(this, email), QStringLiteral("forgot password"));
}

void ForgetPassScreen::refresh() {
    const bool loading = _controller.isLoading();
    _progress->setVisible(loading);
    _next->setVisible(!loading);
}
