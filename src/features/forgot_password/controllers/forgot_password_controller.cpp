/*
 * Turns each recovery or password request into one service call wrapped in a loading state that
 * listeners can follow. A command raises the shared flag, notifies, awaits the service, lowers the
 * flag and notifies again before its result reaches the caller. One flag serves the four commands
 * and the first to finish clears it, so callers must check isLoading() before starting another.
 * The typed code is kept here between calls, and verifyToken sends it.
 */
#include "features/forgot_password/controllers/forgot_password_controller.h"

#include "features/forgot_password/domain/services/forgot_password_service_interface.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "util/messages.h"

ForgotPasswordController::ForgotPasswordController(ForgotPasswordServiceInterface& service,
                                                   QObject* parent)
    : Controller(parent), _service(service) {}

ForgotPasswordController::~ForgotPasswordController() = default;

QCoro::Task<ResponseModel> ForgotPasswordController::forgotPassword(QString email) {
    // Emptied before the first notify, so listeners woken by it already read an empty code.
    _verificationCode.clear();
    _isLoading = true;
    notify();
    const ResponseModel result = co_await _service.forgotPassword(email);
    _isLoading = false;
    notify();
    co_return result;
}

QCoro::Task<ResponseModel> ForgotPasswordController::verifyToken(QString email) {
    _isLoading = true;
    notify();
    // The code goes by value, so typing that continues during the request does not alter what is
    // being checked.
    const ResponseModel result = co_await _service.verifyToken(email, _verificationCode);
    _isLoading = false;
    notify();
    co_return result;
}

QCoro::Task<ResponseModel> ForgotPasswordController::resetPassword(QString resetToken,
                                                                   QString email, QString password,
                                                                   QString confirmPassword) {
    _isLoading = true;
    notify();
    const ResponseModel result =
        co_await _service.resetPassword(resetToken, email, password, confirmPassword);
    _isLoading = false;
    notify();
    co_return result;
}

QCoro::Task<bool> ForgotPasswordController::changePassword(ProfileModel profile, QString password) {
    _isLoading = true;
    notify();
    const bool changed = co_await _service.changePassword(std::move(profile), password);
    _isLoading = false;
    // A failure leaves the screen open, and the notify below lets it offer its button again.
    if (changed) {
        Navigation::back();
        showCustomSnackBar(Messages::text(QStringLiteral("password_updated_successfully")), false);
    }
    notify();
    co_return changed;
}

void ForgotPasswordController::updateVerificationCode(QString code) {
    _verificationCode = std::move(code);
    notify();
}
