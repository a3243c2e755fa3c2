#pragma once

// The fiscal pages with a route: the default tax codes ("/fiscal-default-config").
void registerFiscalRoutes();
