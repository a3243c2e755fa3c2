/*
 * Binds the shared fee report to the service-fee look and hands its dependencies on.
 */
#include "features/reports/screens/service_fee/service_fee_report_screen.h"

#include "features/reports/helpers/staff_earning_look.h"

ServiceFeeReportScreen::ServiceFeeReportScreen(StaffEarningReportDeps deps, QWidget* parent)
    : StaffEarningReportScreen(StaffEarningLook::serviceFee(), std::move(deps), parent) {
    // Set after the base constructor, whose own name it replaces.
    setObjectName(QStringLiteral("serviceFeeReportScreen"));
}

ServiceFeeReportScreen::~ServiceFeeReportScreen() = default;
