#pragma once

#include <QWidget>

// "/success": where a wallet payment through a gateway ends. "status" exactly "success" is a
// payment done; anything else ("fail", "cancel", ...) one not done. "okay" starts the dashboard
// afresh, the whole history replaced.
//
// Its parts are "paymentResultImage", "paymentResultText" and "paymentResultOkay".
class PaymentSuccessfulScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentSuccessfulScreen)

public:
    static inline const QString checkedAsset = QStringLiteral("assets/image/checked.png");
    static inline const QString warningAsset = QStringLiteral("assets/image/warning.png");

    explicit PaymentSuccessfulScreen(bool success, QWidget* parent = nullptr);
    ~PaymentSuccessfulScreen() override;

    bool isSuccess() const { return _success; }

private:
    bool _success;
};
