#pragma once

// Serves the wallet's pages and the main menu's and the company data's payment-methods page.
void registerPaymentFeatureRoutes();
