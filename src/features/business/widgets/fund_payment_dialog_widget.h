#pragma once

#include <QFrame>

// Asked when the user tries to leave the payment web page: a warning picture, the question
// "do_you_want_to_cancel_this_payment" in red and one button, "cancel_payment", which closes the
// dialog and leaves the payment page. Dismissing the dialog otherwise keeps the page.
//
// Its parts are "fundPaymentImage", "fundPaymentQuestion" and "cancelPaymentButton".
class FundPaymentDialogWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FundPaymentDialogWidget)

public:
    static constexpr int dialogWidth = 400;
    static constexpr int imageSize = 70;
    static inline const QString warningImageAsset = QStringLiteral("assets/image/warning.png");

    explicit FundPaymentDialogWidget(QWidget* parent = nullptr);
    ~FundPaymentDialogWidget() override;

private:
    static void cancelPayment();
};
