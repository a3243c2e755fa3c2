/*
 * Sets the contract through which the controller reaches the recovery and password requests
 * without knowing the repository.
 */
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"

struct ProfileModel;

// The password recovery and change, as the repository answers them.
class ForgotPasswordServiceInterface {
public:
    virtual ~ForgotPasswordServiceInterface() = default;

    virtual QCoro::Task<ResponseModel> forgotPassword(QString email) = 0;
    // The resetToken here is the code typed by the user: the controller passes its stored
    // verification code.
    virtual QCoro::Task<ResponseModel> verifyToken(QString email, QString resetToken) = 0;
    virtual QCoro::Task<ResponseModel> resetPassword(QString resetToken, QString email,
                                                     QString password, QString confirmPassword) = 0;
    virtual QCoro::Task<bool> changePassword(ProfileModel profile, QString password) = 0;
};
