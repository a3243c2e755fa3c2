#pragma once

#include "features/reports/screens/staff_earning/staff_earning_detail_screen.h"

// One employee's commission records: the fee detail in its own look.
class CommissionDetailScreen final : public StaffEarningDetailScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommissionDetailScreen)

public:
    CommissionDetailScreen(StaffEarningDetailDeps deps, StaffEarningDetailEmployee employee,
                           QWidget* parent = nullptr);
    ~CommissionDetailScreen() override;
};
