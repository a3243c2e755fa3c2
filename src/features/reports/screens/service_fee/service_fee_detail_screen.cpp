/*
 * Supplies the service-fee look to the shared fee detail, whose constructor builds the page and
 * starts its load.
 */
#include "features/reports/screens/service_fee/service_fee_detail_screen.h"

#include "features/reports/helpers/staff_earning_look.h"

ServiceFeeDetailScreen::ServiceFeeDetailScreen(StaffEarningDetailDeps deps,
                                               StaffEarningDetailEmployee employee, QWidget* parent)
    : StaffEarningDetailScreen(StaffEarningLook::serviceFee(), std::move(deps), std::move(employee),
                               parent) {
    // Replaces the name that the base constructor set.
    setObjectName(QStringLiteral("serviceFeeDetailScreen"));
}

ServiceFeeDetailScreen::~ServiceFeeDetailScreen() = default;
