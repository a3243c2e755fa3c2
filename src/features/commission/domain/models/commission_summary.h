#pragma once

#include "features/service_fee/domain/models/staff_earning_summary.h"

// The commission summary: one line per employee and the totals, whose `total` is the back end's
// "total_commission".
using CommissionSummary = StaffEarningSummary;
using CommissionSummaryResponse = StaffEarningSummaryResponse;

inline constexpr const char* commissionTotalKey = "total_commission";
