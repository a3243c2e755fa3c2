#pragma once

#include "helper/navigation/navigation.h"

// Registers the payment web page: "/payment" with "payment-method" (required, not used) and
// "redirect-url" (the page to open, an http or https address).
void registerPaymentRoutes();

// The dialog the payment page asks before it is left. What is shared knows no feature: the
// wallet's business feature, which owns the dialog, sets it with its routes.
void setPaymentLeaveQuestion(ViewFactory question);
