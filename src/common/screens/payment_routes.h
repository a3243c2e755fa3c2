#pragma once

// Registers the payment web page: "/payment" with "payment-method" (required, not used) and
// "redirect-url" (the page to open, an http or https address).
void registerPaymentRoutes();
