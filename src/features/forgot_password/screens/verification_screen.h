#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class CircularProgressWidget;
class CustomButtonWidget;
class DebounceTimer;
class ForgotPasswordController;
class QLabel;
class QPushButton;
class ResendCountdown;
class VerificationCodeField;

// "/verification?email=…": the four-digit code sent to the address, and its resend after the
// countdown. The code typed lives in the controller.
class VerificationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VerificationScreen)

public:
    static constexpr int messageWidth = 190;

    // timer: the countdown's one-second wait (the program's QtDebounceTimer; a test's by hand).
    VerificationScreen(QString email, ForgotPasswordController& controller,
                       std::unique_ptr<DebounceTimer> timer, QWidget* parent = nullptr);
    ~VerificationScreen() override;

    const QString& email() const { return _email; }
    int seconds() const;
    VerificationCodeField* codeField() const { return _code; }

    void verify();
    void resend();

private:
    friend struct VerificationScreenFlows;

    void refresh();

    QString _email;
    ForgotPasswordController& _controller;
    std::unique_ptr<ResendCountdown> _countdown;
    bool _resending = false;

    QLabel* _message = nullptr;
    VerificationCodeField* _code = nullptr;
    CircularProgressWidget* _progress = nullptr;
    CustomButtonWidget* _verify = nullptr;
    QPushButton* _resend = nullptr;
};
