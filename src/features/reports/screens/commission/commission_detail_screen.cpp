/*
 * Sets up the shared staff earning detail screen with the commission look; loading, layout and
 * behaviour come from the base class, and just the object name is added here.
 */
#include "features/reports/screens/commission/commission_detail_screen.h"

#include "features/reports/helpers/staff_earning_look.h"

CommissionDetailScreen::CommissionDetailScreen(StaffEarningDetailDeps deps,
                                               StaffEarningDetailEmployee employee, QWidget* parent)
    : StaffEarningDetailScreen(StaffEarningLook::commission(), std::move(deps), std::move(employee),
                               parent) {
    // Runs after the base constructor, so it replaces any name set there.
    setObjectName(QStringLiteral("commissionDetailScreen"));
}

CommissionDetailScreen::~CommissionDetailScreen() = default;
