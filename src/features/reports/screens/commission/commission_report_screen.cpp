/*
 * Sets up the shared staff earning report with the commission look, leaving the rest to the base
 * class.
 */
#include "features/reports/screens/commission/commission_report_screen.h"

#include "features/reports/helpers/staff_earning_look.h"

CommissionReportScreen::CommissionReportScreen(StaffEarningReportDeps deps, QWidget* parent)
    : StaffEarningReportScreen(StaffEarningLook::commission(), std::move(deps), parent) {
    // Set after the base constructor, so this name replaces one given there.
    setObjectName(QStringLiteral("commissionReportScreen"));
}

CommissionReportScreen::~CommissionReportScreen() = default;
