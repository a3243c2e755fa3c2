#pragma once

// The print sharing and the cloud print gateway screens, both behind the printer settings'
// access rule.
void registerPrintJobRoutes();
