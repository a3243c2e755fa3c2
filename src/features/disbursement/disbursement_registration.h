#pragma once

// Registers the payout side of the wallet: its repository and service under their interfaces and
// its controller, made on its first look-up, after the wallet it takes the method kinds from.
void registerDisbursement();
