#pragma once

// Serves the main menu's and the company data's payment-methods page.
void registerPaymentFeatureRoutes();
