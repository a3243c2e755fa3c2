/*
 * Takes a new password with its confirmation and sends it down one of two paths, fixed when the
 * screen is built. A recovery resets the password with the token and address from the route and
 * then signs the owner in; a password change sends the loaded profile with the new password. Both
 * paths pass the same checks first and run detached, so they may outlast the screen. The button
 * gives way to a progress circle while either the recovery or the sign-in controller is loading.
 */
#include "features/forgot_password/screens/new_pass_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/screens/recovery_page.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

struct NewPassScreenFlows final {
    // The screen is read only to find the controller, before the first suspension. Nothing touches
    // it after the await, because a successful change navigates back and may have destroyed it.
    static QCoro::Task<> change(QPointer<NewPassScreen> screen, ProfileModel profile,
                                QString password) {
        // On success the controller leaves this screen and tells the user itself.
        co_await screen->_controller.changePassword(std::move(profile), std::move(password));
    }

    static QCoro::Task<> reset(QPointer<NewPassScreen> screen, QString password,
                               QString confirmation) {
        // The controllers and the address are taken from the screen before the await, since the
        // screen may be gone afterwards and its members with it.
        ForgotPasswordController& controller = screen->_controller;
        AuthController& auth = screen->_auth;
        const QString email = screen->_email;
        const ResponseModel result =
            co_await controller.resetPassword(screen->_resetToken, email, password, confirmation);
        // A screen closed during the reset also stops the automatic sign-in, even if the password
        // was changed.
        if (!screen) co_return;
        if (!result.isSuccess) {
            if (!result.message.value_or(QString()).isEmpty()) showCustomSnackBar(*result.message);
            co_return;
        }
        // The sign-in goes on as from the sign-in screen (profile, device link, reloads) and
        // ends with the dashboard in place of the whole navigation.
        co_await auth.signIn(AccountType::owner, email, password);
    }
};

NewPassScreen::NewPassScreen(QString resetToken, QString email, bool fromPasswordChange,
                             RecoveryScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _resetToken(std::move(resetToken)),
      _email(std::move(email)),
      _fromPasswordChange(fromPasswordChange),
      _controller(*deps.recovery),
      _auth(*deps.auth),
      _profile(deps.profile) {
    setObjectName(QStringLiteral("newPassScreen"));
    QVBoxLayout* column = RecoveryPage::setUp(
        this, Messages::text(_fromPasswordChange ? QStringLiteral("change_password")
                                                 : QStringLiteral("reset_password")));
    QWidget* content = column->parentWidget();
    column->addSpacing(30);

    auto* prompt = new QLabel(Messages::text(QStringLiteral("enter_new_password")), content);
    prompt->setObjectName(QStringLiteral("newPassPrompt"));
    prompt->setProperty("themeRole", QStringLiteral("bodyText"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    prompt->setFont(robotoRegular(16));
    column->addWidget(prompt);

    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("newPassCard"));
    card->setProperty("themeRole", QStringLiteral("passwordCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    // Builds the options shared by both fields, which differ only in the hint's message key and
    // the keyboard action. Their own borders are off, as they sit together in one card with a
    // divider between them.
    const auto passwordOptions = [](const char* hint, TextInputAction action) {
        CustomTextFieldWidget::Options options;
        options.hintText = Messages::text(QString::fromLatin1(hint));
        options.inputType = TextInputType::visiblePassword;
        options.inputAction = action;
        options.isPassword = true;
        options.prefixImage = QStringLiteral("assets/image/lock.png");
        options.showBorder = false;
        return options;
    };
    _password =
        new CustomTextFieldWidget(passwordOptions("new_password", TextInputAction::next), card);
    _password->setObjectName(QStringLiteral("newPassPassword"));
    _confirm =
        new CustomTextFieldWidget(passwordOptions("confirm_password", TextInputAction::done), card);
    _confirm->setObjectName(QStringLiteral("newPassConfirm"));
    // Matches the "next" action of the first field: it leads to the confirmation, whose action is
    // "done".
    _password->setNextFocus(_confirm);
    cardLayout->addWidget(_password);
    auto* divider = new QFrame(card);
    divider->setObjectName(QStringLiteral("newPassDivider"));
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    cardLayout->addWidget(divider);
    cardLayout->addWidget(_confirm);
    column->addWidget(card);

    _progress = new CircularProgressWidget(content);
    _progress->setObjectName(QStringLiteral("newPassProgress"));
    _progress->setFixedSize(36, 36);
    column->addWidget(_progress, 0, Qt::AlignHCenter);
    _done = new CustomButtonWidget(
        Messages::text(QStringLiteral("done")), [this] { resetPassword(); }, content);
    _done->setObjectName(QStringLiteral("newPassDone"));
    column->addWidget(_done);
    column->addStretch(1);

    // Both controllers are followed because a recovery runs on the first and then continues on the
    // second; listening to one alone would leave the button out of step.
    new ControllerFollower(this, {&_controller, &_auth}, [this] { refresh(); });
    refresh();
}

NewPassScreen::~NewPassScreen() = default;

void NewPassScreen::resetPassword() {
    // Stops a second submission, for instance one made in code while the button is hidden.
    if (_controller.isLoading() || _auth.isLoading()) return;
    // Both texts are trimmed before the checks, so outer blanks count neither for the length nor
    // for the match, and the trimmed password is the one sent.
    const QString password = _password->text().trimmed();
    const QString confirmation = _confirm->text().trimmed();
    if (password.isEmpty())
        return showCustomSnackBar(Messages::text(QStringLiteral("enter_password")));
    // With a minimum of 6, "abcde" is refused and "abcdef" goes on to the comparison. The first
    // failing check is the only one reported.
    if (password.size() < minimumPassword)
        return showCustomSnackBar(Messages::text(QStringLiteral("password_should_be")));
    if (password != confirmation)
        return showCustomSnackBar(Messages::text(QStringLiteral("password_does_not_matched")));
    if (_fromPasswordChange) {
        // The change request needs the names and phone of a loaded profile; without one, nothing
        // is sent and nothing is shown.
        if (!_profile || !_profile->profileModel()) return;
        // The profile is copied into the task, so a reload during the request cannot change or
        // free what is being sent.
        runDetached(NewPassScreenFlows::change(this, *_profile->profileModel(), password),
                    QStringLiteral("change password"));
        return;
    }
    runDetached(NewPassScreenFlows::reset(this, password, confirmation),
                QStringLiteral("reset password"));
}

// Exactly one of the two widgets is meant to be visible at a time, so both are set from the same
// value.
void NewPassScreen::refresh() {
    const bool loading = _controller.isLoading() || _auth.isLoading();
    _progress->setVisible(loading);
    _done->setVisible(!loading);
}
