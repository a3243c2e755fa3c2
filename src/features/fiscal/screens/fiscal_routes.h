#pragma once

#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/fiscal/screens/fiscal_screen_deps.h"

// The fiscal settings and issuer screens' dependencies, from the container.
FiscalScreenDeps fiscalScreenDeps();

// The program's own objects the check before a table's closing reads.
FiscalClosingGateDeps fiscalClosingGateDeps();

// The fiscal pages with a route: the default tax codes ("/fiscal-default-config").
void registerFiscalRoutes();
