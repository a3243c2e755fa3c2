/*
 * Passes each recovery and password request straight to the repository and hands back its answer
 * unchanged. It adds no checks and keeps no state, so input must be validated before it gets here.
 */
#include "features/forgot_password/domain/services/forgot_password_service.h"

#include "features/forgot_password/domain/repositories/forgot_password_repository_interface.h"
#include "features/profile/domain/models/profile_model.h"

ForgotPasswordService::ForgotPasswordService(ForgotPasswordRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<ResponseModel> ForgotPasswordService::forgotPassword(QString email) {
    co_return co_await _repository.forgotPassword(email);
}

QCoro::Task<ResponseModel> ForgotPasswordService::verifyToken(QString email, QString resetToken) {
    co_return co_await _repository.verifyToken(email, resetToken);
}

QCoro::Task<ResponseModel> ForgotPasswordService::resetPassword(QString resetToken, QString email,
                                                                QString password,
                                                                QString confirmPassword) {
    co_return co_await _repository.resetPassword(resetToken, email, password, confirmPassword);
}

QCoro::Task<bool> ForgotPasswordService::changePassword(ProfileModel profile, QString password) {
    // The profile is moved because this coroutine owns its copy and does not read it again; the
    // caller's own object is touched only if the caller moved it in.
    co_return co_await _repository.changePassword(std::move(profile), password);
}
