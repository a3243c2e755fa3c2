#pragma once

// The order feature: its repository and service under their interfaces and OrderController for
// its first lookup, which joins the busy sources of the shared dialogs and answers the dashboard's
// RunningOrdersRefresh. The ApiClient, the preferences store and the secret store must be
// registered first.
void registerOrder();
