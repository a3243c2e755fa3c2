#pragma once

#include <QString>
#include <QWidget>

#include "features/forgot_password/screens/recovery_screen_deps.h"

class AuthController;
class CircularProgressWidget;
class CustomButtonWidget;
class CustomTextFieldWidget;
class ForgotPasswordController;
class ProfileController;

// "/reset-password?phone=…&token=…&page=…": the new password and its confirmation, either ending a
// recovery (then the owner is signed in with it) or, with the page "password-change", changing
// the signed-in owner's password.
class NewPassScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewPassScreen)

public:
    static inline const QString passwordChangePage = QStringLiteral("password-change");
    static constexpr int minimumPassword = 6;

    // email: the route's "phone", which carries the account's address. The dependencies'
    // recovery and sign-in must be there.
    NewPassScreen(QString resetToken, QString email, bool fromPasswordChange,
                  RecoveryScreenDeps deps, QWidget* parent = nullptr);
    ~NewPassScreen() override;

    bool fromPasswordChange() const { return _fromPasswordChange; }
    CustomTextFieldWidget* passwordField() const { return _password; }
    CustomTextFieldWidget* confirmField() const { return _confirm; }

    // What "done" does.
    void resetPassword();

private:
    friend struct NewPassScreenFlows;

    void refresh();

    QString _resetToken;
    QString _email;
    bool _fromPasswordChange;
    ForgotPasswordController& _controller;
    AuthController& _auth;
    ProfileController* _profile;

    CustomTextFieldWidget* _password = nullptr;
    CustomTextFieldWidget* _confirm = nullptr;
    CircularProgressWidget* _progress = nullptr;
    CustomButtonWidget* _done = nullptr;
};
