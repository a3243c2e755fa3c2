/*
 * Declares the service that stands between the controller and the repository interface, forwarding
 * each request.
 */
#pragma once

#include "features/forgot_password/domain/services/forgot_password_service_interface.h"

class ForgotPasswordRepositoryInterface;

class ForgotPasswordService final : public ForgotPasswordServiceInterface {
public:
    explicit ForgotPasswordService(ForgotPasswordRepositoryInterface& repository);

    QCoro::Task<ResponseModel> forgotPassword(QString email) override;
    QCoro::Task<ResponseModel> verifyToken(QString email, QString resetToken) override;
    QCoro::Task<ResponseModel> resetPassword(QString resetToken, QString email, QString password,
                                             QString confirmPassword) override;
    QCoro::Task<bool> changePassword(ProfileModel profile, QString password) override;

private:
    /* Not owned: the repository must outlive the service, and also any task still waiting, since
       the coroutines reach it through this object. */
    ForgotPasswordRepositoryInterface& _repository;
};
