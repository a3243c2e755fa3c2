#pragma once

// The house accounts: the repository and service under their interfaces, the controller for its
// first lookup, and the customer-credit seam other features sell through.
void registerCrediario();
