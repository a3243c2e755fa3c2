#pragma once

#include <QWidget>

#include "features/order/domain/models/order_details_model.h"

// One item line of an order on the order details screen: the product's picture, name, quantity
// and price, its add-ons and chosen variations, and a divider under it.
class OrderProductWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderProductWidget)

public:
    explicit OrderProductWidget(OrderDetailsModel line, QWidget* parent = nullptr);
    ~OrderProductWidget() override;

    const OrderDetailsModel& line() const { return _line; }

private:
    OrderDetailsModel _line;
};
