#pragma once

// The delivery-man feature: its repository and service under their interfaces and
// DeliveryManController for its first lookup, which joins the busy sources of the shared dialogs.
// The ApiClient must be registered first.
void registerDeliveryMan();
