#pragma once

#include "features/delivery_order/helpers/delivery_order_placing.h"

struct CustomerFormDeps;
struct DeliveryOrderScreenDeps;
struct OrderConfirmationDeps;
struct OrderCustomerData;

DeliveryOrderScreenDeps deliveryOrderScreenDeps();
CustomerFormDeps customerFormDeps();
OrderConfirmationDeps orderConfirmationDeps();
// The customer step over the delivery order screen.
void openCustomerStep();
// The confirmation over the customer step, placing the order when the operator confirms.
void openConfirmationStep(const OrderCustomerData& data);
void registerDeliveryOrderRoutes();
