#pragma once

#include "features/reports/screens/staff_earning/staff_earning_report_screen.h"

// The service-fee report: the fee report in its own look.
class ServiceFeeReportScreen final : public StaffEarningReportScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceFeeReportScreen)

public:
    explicit ServiceFeeReportScreen(StaffEarningReportDeps deps, QWidget* parent = nullptr);
    ~ServiceFeeReportScreen() override;
};
