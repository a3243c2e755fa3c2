/*
 * Declares the repository that carries out the recovery and password requests over the REST
 * client, holding references to the client and the token store.
 */
#pragma once

#include "api/auth_token_store.h"
#include "features/forgot_password/domain/repositories/forgot_password_repository_interface.h"

class ApiClient;

class ForgotPasswordRepository final : public ForgotPasswordRepositoryInterface {
public:
    // tokens: the one way to the stored sign-in token, which the password change sends.
    ForgotPasswordRepository(ApiClient& apiClient, AuthTokenStore& tokens);

    QCoro::Task<ResponseModel> forgotPassword(QString email) override;
    QCoro::Task<ResponseModel> verifyToken(QString email, QString resetToken) override;
    QCoro::Task<ResponseModel> resetPassword(QString resetToken, QString email, QString password,
                                             QString confirmPassword) override;
    QCoro::Task<bool> changePassword(ProfileModel profile, QString password) override;

private:
    // Shared end of the three recovery calls; changePassword bypasses it because it answers a
    // plain bool.
    QCoro::Task<ResponseModel> post(QString path, Json body);

    // Neither reference is owned: both objects must outlive the repository and any request still
    // running on it.
    ApiClient& _apiClient;
    AuthTokenStore& _tokens;
};
