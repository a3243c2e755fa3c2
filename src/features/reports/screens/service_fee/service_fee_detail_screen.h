#pragma once

#include "features/reports/screens/staff_earning/staff_earning_detail_screen.h"

// One employee's service-fee records: the fee detail in its own look.
class ServiceFeeDetailScreen final : public StaffEarningDetailScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceFeeDetailScreen)

public:
    ServiceFeeDetailScreen(StaffEarningDetailDeps deps, StaffEarningDetailEmployee employee,
                           QWidget* parent = nullptr);
    ~ServiceFeeDetailScreen() override;
};
