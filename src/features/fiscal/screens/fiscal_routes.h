#pragma once

#include "features/fiscal/screens/fiscal_closing_gate.h"
#include "features/fiscal/screens/fiscal_screen_dependencies.h"

// The fiscal settings and issuer screens' dependencies, from the container.
FiscalScreenDependencies fiscalScreenDependencies();

// The program's own objects the check before a table's closing reads.
FiscalClosingGateDeps fiscalClosingGateDependencies();

// The fiscal pages with a route: the default tax codes ("/fiscal-default-config").
void registerFiscalRoutes();
