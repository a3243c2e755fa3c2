#pragma once

// The stock: the repository and service under their interfaces, and the controllers of the
// levels and of the stock entry, made at start.
void registerStock();
