#pragma once

// The reports hub and the reports' screens, and the period picker that other features reach
// through DateRangePicker.
void registerReportsRoutes();

class QWidget;

// The two fee reports over their kinds' controllers, for what opens them.
QWidget* newCommissionReport();
QWidget* newServiceFeeReport();
