#pragma once

#include <QList>

#include <functional>

#include "features/reports/widgets/report_filter_panel.h"

class OrderReportController;

// The order report's filter groups and what its filter panel reads and changes.
namespace OrderReportFilterGroups {

// Type, origin (only while deliveries are shown), status and payment.
QList<ReportFilterGroup> groups(OrderReportController& controller);
ReportFilterPanelSource source(OrderReportController& controller, std::function<void()> pickPeriod);

}  // namespace OrderReportFilterGroups
