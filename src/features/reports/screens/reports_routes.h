#pragma once

// The reports hub and the reports' screens, and the period picker that other features reach
// through DateRangePicker.
void registerReportsRoutes();
