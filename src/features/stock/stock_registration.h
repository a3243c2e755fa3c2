#pragma once

// The stock: the repositories and services under their interfaces, the controllers of the
// levels, the stock entry, the manual entries and the stock counts, made at start, and the
// count's group names.
void registerStock();
