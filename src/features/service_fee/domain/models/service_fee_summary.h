#pragma once

#include "features/service_fee/domain/models/staff_earning_summary.h"

// The service-fee summary: one line per employee and the totals, whose `total` is the back end's
// "total_fee".
using ServiceFeeSummary = StaffEarningSummary;
using ServiceFeeSummaryResponse = StaffEarningSummaryResponse;

inline constexpr const char* serviceFeeTotalKey = "total_fee";
