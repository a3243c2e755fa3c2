#pragma once

#include <QFrame>
#include <QLineEdit>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

class CustomButtonWidget;
class QLabel;
class QPushButton;
class QVariantAnimation;

// The customer's four-digit delivery code: four underlined boxes, a new digit sliding into its
// box.
class DeliveryCodeField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryCodeField)

public:
    static constexpr int length = 4;
    static constexpr int slideMs = 300;

    explicit DeliveryCodeField(QWidget* parent = nullptr);
    ~DeliveryCodeField() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // 0 when the last digit has arrived, 1 when it has just been typed.
    double _slide = 0;
    QVariantAnimation* _slideIn = nullptr;
};

// The sheet that sets an order "delivered", with the customer's code when verification is on.
// The status change closes it, its success as the sheet's answer.
class VerifyDeliverySheetWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VerifyDeliverySheetWidget)

public:
    VerifyDeliverySheetWidget(OrderScreenDeps deps, qint64 orderId, bool verification, bool cash,
                              QWidget* parent = nullptr);
    ~VerifyDeliverySheetWidget() override;

    // Opens the sheet over the window; true when the order was set "delivered".
    static QCoro::Task<bool> show(OrderScreenDeps deps, qint64 orderId, bool verification,
                                  bool cash);

    // Null without verification.
    DeliveryCodeField* codeField() const { return _code; }
    CustomButtonWidget* button() const { return _button; }
    // Null without verification.
    QPushButton* resendLink() const { return _resend; }
    bool showsSpinner() const;

private:
    void refresh();
    void press();

    OrderScreenDeps _deps;
    qint64 _orderId;
    bool _verification;
    bool _cash;
    DeliveryCodeField* _code = nullptr;
    CustomButtonWidget* _button = nullptr;
    QWidget* _spinner = nullptr;
    QPushButton* _resend = nullptr;
};
