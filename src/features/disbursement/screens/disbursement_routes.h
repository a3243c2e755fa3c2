#pragma once

// Registers the payout side's screens (the menu, the report, the saved-method list and the add
// screen) and the program's payout-method check under PayoutMethodCheck.
void registerDisbursementRoutes();
