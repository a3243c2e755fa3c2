#pragma once

#include <QWidget>

#include "features/order/screens/order_screen_dependencies.h"

// The bottom of the order details screen that moves the selected order to its next status: the
// finalisation bar of delivery orders, the delivery completion, the notice that the food is on
// its way, the cancel and confirm pair of a new order or the slide-to-confirm control. It reads
// the order controller's selected order and repaints whenever the controller notifies.
class OrderDetailsActionArea final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDetailsActionArea)

public:
    explicit OrderDetailsActionArea(OrderScreenDependencies dependencies,
                                    QWidget* parent = nullptr);
    ~OrderDetailsActionArea() override;

    // Repaints from what the controllers hold now.
    void rebuild();

private:
    OrderScreenDependencies _deps;
};
