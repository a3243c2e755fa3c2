#pragma once

#include <QFrame>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

class CustomButtonWidget;

// The money to collect on delivery. Its "ok" ends the hand-over: with verification the code sheet
// has already set the order "delivered" and the program goes to the dashboard; without it the
// order is set "delivered" here first.
class CollectMoneyDeliverySheetWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollectMoneyDeliverySheetWidget)

public:
    static inline const QString animationAsset =
        QStringLiteral("assets/image/delivered_success.gif");

    CollectMoneyDeliverySheetWidget(OrderScreenDeps deps, qint64 orderId, bool verification,
                                    bool cash, double amount, QWidget* parent = nullptr);
    ~CollectMoneyDeliverySheetWidget() override;

    // Opens the sheet over the window; `dismissible`: a tap outside closes it. True when this
    // sheet set the order "delivered".
    static QCoro::Task<bool> show(OrderScreenDeps deps, qint64 orderId, bool verification,
                                  bool cash, double amount, bool dismissible = true);

    CustomButtonWidget* button() const { return _button; }
    bool showsSpinner() const;

private:
    void refresh();
    void press();

    OrderScreenDeps _deps;
    qint64 _orderId;
    bool _verification;
    CustomButtonWidget* _button = nullptr;
    QWidget* _spinner = nullptr;
};
