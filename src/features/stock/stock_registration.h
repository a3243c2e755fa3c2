#pragma once

// The stock: the repository and service under their interfaces, and the controllers of the
// levels, the stock entry and the manual entries, made at start.
void registerStock();
