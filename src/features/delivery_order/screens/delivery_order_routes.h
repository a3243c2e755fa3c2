#pragma once

struct CustomerFormDependencies;
struct DeliveryOrderScreenDependencies;

DeliveryOrderScreenDependencies deliveryOrderScreenDependencies();
CustomerFormDependencies customerFormDependencies();
// The customer step over the delivery order screen.
void openCustomerStep();
void registerDeliveryOrderRoutes();
