#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "interface/repository_interface.h"

struct ProfileModel;

// The password recovery by e-mail (ask for a code, check it, set a new password with it) and the
// signed-in owner's password change. A 200 or 201 answer is a success; a refused answer has already
// been reported by the REST client and fails with an empty message.
class ForgotPasswordRepositoryInterface : public RepositoryInterface {
public:
    ~ForgotPasswordRepositoryInterface() override = default;

    virtual QCoro::Task<ResponseModel> forgotPassword(QString email) = 0;
    virtual QCoro::Task<ResponseModel> verifyToken(QString email, QString resetToken) = 0;
    virtual QCoro::Task<ResponseModel> resetPassword(QString resetToken, QString email,
                                                     QString password, QString confirmPassword) = 0;
    // The profile's names and phone go as they stand, with the stored sign-in token.
    virtual QCoro::Task<bool> changePassword(ProfileModel profile, QString password) = 0;
};
