#pragma once

#include "features/dashboard/screens/dashboard_screen.h"

// The dashboard's routes: "/" on page 0 and "/main" on the page its "page" parameter names.
// `options` reach every dashboard the routes build (the menu sheet, a test's shorter interval).
void registerDashboardRoutes(DashboardScreenOptions options = {});
