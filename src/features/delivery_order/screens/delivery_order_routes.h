#pragma once

#include "features/delivery_order/helpers/delivery_order_placing.h"

struct CustomerFormDeps;
struct DeliveryOrderScreenDeps;
struct EditDeliveryOrderScreenDeps;
struct OrderConfirmationDeps;
struct OrderCustomerData;

DeliveryOrderScreenDeps deliveryOrderScreenDeps();
CustomerFormDeps customerFormDeps();
OrderConfirmationDeps orderConfirmationDeps();
// What the editor of a placed delivery or take-away order works with.
EditDeliveryOrderScreenDeps editDeliveryOrderScreenDeps();
// The program's own objects the placing of a confirmed order works with.
DeliveryOrderPlacing::Deps deliveryOrderPlacingDeps();
// The customer step over the delivery order screen.
void openCustomerStep();
// The confirmation over the customer step, placing the order when the operator confirms.
void openConfirmationStep(const OrderCustomerData& data);
void registerDeliveryOrderRoutes();
