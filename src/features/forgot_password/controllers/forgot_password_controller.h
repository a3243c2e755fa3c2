#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "common/models/response_model.h"

class ForgotPasswordServiceInterface;
struct ProfileModel;

// The password recovery by e-mail and the owner's password change, under the three recovery
// screens. The recovery commands show nothing and do not navigate: their screens do.
class ForgotPasswordController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgotPasswordController)

public:
    explicit ForgotPasswordController(ForgotPasswordServiceInterface& service,
                                      QObject* parent = nullptr);
    ~ForgotPasswordController() override;

    // True while one of the four requests runs; the screens hide their buttons meanwhile.
    bool isLoading() const { return _isLoading; }
    // The code typed so far on the verification screen.
    const QString& verificationCode() const { return _verificationCode; }

    // Asks for a code to be sent to the address. A new code makes any code typed before it an old
    // one, so it is cleared first.
    QCoro::Task<ResponseModel> forgotPassword(QString email);
    // Checks the address with the code typed so far.
    QCoro::Task<ResponseModel> verifyToken(QString email);
    QCoro::Task<ResponseModel> resetPassword(QString resetToken, QString email, QString password,
                                             QString confirmPassword);
    // On success leaves the current screen and shows "password_updated_successfully"; on failure
    // shows nothing beyond the REST client's report.
    QCoro::Task<bool> changePassword(ProfileModel profile, QString password);
    void updateVerificationCode(QString code);

private:
    ForgotPasswordServiceInterface& _service;
    bool _isLoading = false;
    QString _verificationCode;
};
