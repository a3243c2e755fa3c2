#pragma once

// Registers the wallet's pages: "/wallet" (also the bottom bar's wallet slot),
// "/withdraw-history" and "/payment-history".
void registerWalletRoutes();
