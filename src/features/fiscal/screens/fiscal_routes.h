#pragma once

#include "features/fiscal/screens/fiscal_closing_gate.h"

// The program's own objects the check before a table's closing reads.
FiscalClosingGateDeps fiscalClosingGateDependencies();

// The fiscal pages with a route: the default tax codes ("/fiscal-default-config").
void registerFiscalRoutes();
