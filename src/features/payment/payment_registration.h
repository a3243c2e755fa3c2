#pragma once

// Registers the wallet (its withdraw requests, payments and commands), the PIX settings, the
// card-terminal service and the payment-method settings, with the PIX and payment-method
// controllers made at start.
void registerPayment();
