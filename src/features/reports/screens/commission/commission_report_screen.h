#pragma once

#include "features/reports/screens/staff_earning/staff_earning_report_screen.h"

// The commission report: the fee report in its own look.
class CommissionReportScreen final : public StaffEarningReportScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommissionReportScreen)

public:
    explicit CommissionReportScreen(StaffEarningReportDeps deps, QWidget* parent = nullptr);
    ~CommissionReportScreen() override;
};
