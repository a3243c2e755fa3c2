#pragma once

#include <QWidget>

class CircularProgressWidget;
class CustomButtonWidget;
class CustomTextFieldWidget;
class ForgotPasswordController;

// "/forgot-password": the address a recovery code is sent to. The code screen opens on top of it.
class ForgetPassScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetPassScreen)

public:
    explicit ForgetPassScreen(ForgotPasswordController& controller, QWidget* parent = nullptr);
    ~ForgetPassScreen() override;

    CustomTextFieldWidget* emailField() const { return _email; }
    // What "next" does: checks the trimmed address and asks for a code.
    void forgetPass();

private:
    friend struct ForgetPassScreenFlow;

    void refresh();

    ForgotPasswordController& _controller;
    CustomTextFieldWidget* _email = nullptr;
    CircularProgressWidget* _progress = nullptr;
    CustomButtonWidget* _next = nullptr;
};
