#pragma once

#include "features/delivery_order/helpers/delivery_order_placing.h"

struct CustomerFormDependencies;
struct DeliveryOrderScreenDependencies;
struct OrderConfirmationDependencies;
struct OrderCustomerData;

DeliveryOrderScreenDependencies deliveryOrderScreenDependencies();
CustomerFormDependencies customerFormDependencies();
OrderConfirmationDependencies orderConfirmationDependencies();
// The program's own objects the placing of a confirmed order works with.
DeliveryOrderPlacing::Dependencies deliveryOrderPlacingDependencies();
// The customer step over the delivery order screen.
void openCustomerStep();
// The confirmation over the customer step, placing the order when the operator confirms.
void openConfirmationStep(const OrderCustomerData& data);
void registerDeliveryOrderRoutes();
